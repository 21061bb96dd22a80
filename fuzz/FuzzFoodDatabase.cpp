// Arbitrary bytes as the body of "foods.dat", read straight into foods. The direct reader must
// end in categories or one of the storage exceptions, and it must take exactly the texts that
// the tree reader takes: a text the tree refuses is refused, and one it reads is never called
// malformed (only a missing or unreadable attribute may still be reported).
#include "nutrition/FoodDatabaseReader.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    bool treeReads = true;
    try {
        XMLNode::Create(body);
    } catch (const EInvalidXMLFile&) {
        treeReads = false;
    }
    bool directReads = true;
    try {
        const TFoodCategories categories = ReadFoodCategories(body, QStringLiteral("foods.dat"));
        for (const auto& category : categories)
            for (const auto& food : category->FList)
                if (food->Weights.empty())
                    std::abort(); // every food has at least the "oz" measure
    } catch (const EMissingAttribute&) {
        // The text parsed; a food lacked a number.
    } catch (const EInvalidXMLFile&) {
        directReads = false;
    }
    if (treeReads != directReads)
        std::abort();
    return 0;
}
