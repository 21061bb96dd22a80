#pragma once

#include <QString>
#include <QStringView>

// Plain text made safe to place in an HTML page: & < > " ' become their entities, "&" first.
QString HTMLEscape(QStringView text);
