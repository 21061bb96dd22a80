// Arbitrary bytes as the body of "foods.dat", read straight into foods. The direct reader must
// end in categories or one of the storage exceptions, and it must take exactly the texts that
// the tree reader takes: a text the tree refuses is refused, and one it reads is never called
// malformed (only a missing or unreadable attribute may still be reported). The compact reading
// of a run must end the same way and hold the same foods.
#include "nutrition/DatabaseFoods.h"
#include "nutrition/FoodDatabaseReader.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

enum class Ending { Read, MissingAttribute, Invalid };

template <class Read> Ending EndingOf(Read&& read)
{
    try {
        read();
    } catch (const EMissingAttribute&) {
        return Ending::MissingAttribute; // the text parsed; a food lacked a number
    } catch (const EInvalidXMLFile&) {
        return Ending::Invalid;
    }
    return Ending::Read;
}

bool SameNumber(double a, double b) { return a == b || (a != a && b != b); }

bool SameFood(const TFoodItem& object, const TFoodItem& made)
{
    if (object.Name != made.Name || !(object.Barcode == made.Barcode) || object.Weights.size() != made.Weights.size())
        return false;
    const double a[] = {object.Energy, object.Proteins, object.Fats, object.Carbs, object.Alcohol, object.Fiber};
    const double b[] = {made.Energy, made.Proteins, made.Fats, made.Carbs, made.Alcohol, made.Fiber};
    for (std::size_t i = 0; i < std::size(a); ++i)
        if (!SameNumber(a[i], b[i]))
            return false;
    for (std::size_t i = 0; i < object.EN.size(); ++i)
        if (!SameNumber(object.EN[i], made.EN[i]))
            return false;
    for (std::size_t i = 0; i < object.Weights.size(); ++i) {
        const TWeightItem& x = object.Weights[i];
        const TWeightItem& y = made.Weights[i];
        if (x.Name != y.Name || !SameNumber(x.Quant, y.Quant) || !SameNumber(x.Grams, y.Grams))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString name = QStringLiteral("foods.dat");
    const bool treeReads = EndingOf([&] { XMLNode::Create(body); }) == Ending::Read;
    TFoodCategories categories;
    const Ending direct = EndingOf([&] { categories = ReadFoodCategories(body, name); });
    for (const auto& category : categories)
        for (const auto& food : category->FList)
            if (food->Weights.empty())
                std::abort(); // every food has at least the "oz" measure
    if (treeReads != (direct != Ending::Invalid))
        std::abort();

    std::shared_ptr<const TDatabaseFoods> foods;
    if (EndingOf([&] { foods = ReadDatabaseFoods(body, name); }) != direct)
        std::abort();
    if (foods) {
        if (foods->CategoryCount() != categories.size())
            std::abort();
        for (std::size_t c = 0; c < categories.size(); ++c) {
            const TFoodItemList& list = categories[c]->FList;
            if (foods->CategoryName(c) != categories[c]->Category ||
                foods->CategoryEnd(c) - foods->CategoryBegin(c) != list.size())
                std::abort();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!SameFood(*list[i], *foods->Food(foods->CategoryBegin(c) + TDatabaseFoods::TNumber(i))))
                    std::abort();
        }
        foods->Words(); // the index is made of every name
    }
    return 0;
}
