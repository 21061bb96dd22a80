#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The program's food groups (the categories of the shipped food list) that packaged products
// are filed under, from the categories a product export gives them.

// The groups in the order of the shipped list, then kOtherPackagedFoods.
const QStringList& PackagedFoodGroups();
// Where a product goes when none of its categories says more.
inline constexpr QStringView kOtherPackagedFoods = u"Other Packaged Foods";

// The group of a product whose categories are this comma-separated list, most general first,
// most specific last, as tags ("en:breakfast-cereals") or names ("Breakfast cereals"). The most
// specific category that names a group decides.
QString PackagedFoodGroup(QByteArrayView categories);
