/*
 * Picks the food group of a packaged product from its comma-separated category list by finding
 * whole words or phrases of a rule table in each category. Categories are tried from last to
 * first, and for each category the rules in table order. The first hit decides, and a product
 * matching no rule goes to kOtherPackagedFoods. PackagedFoodGroups gives the groups in display
 * order, built once, with that fallback group last.
 */
#include "PackagedFoodGroups.h"

#include <array>
#include <string_view>

namespace {

// group is the name returned on a hit. Its words match only as whole words of the normalised
// category.
struct GroupWords {
    const char* group;
    // Words or phrases of a category, lower case, "-" as " ".
    std::initializer_list<std::string_view> words;
};

// Tried in this order on each category: the more particular groups first, so that "fruit
// juices" are beverages, "vegetable oils" fats and "chocolate biscuits" baked products.
// clang-format off
const std::array<GroupWords, 24> kRules{{
    {"Baby Foods", {"baby foods", "baby food", "baby milks", "infant"}},
    {"Breakfast Cereals", {"breakfast cereals", "mueslis", "muesli", "granola", "cereal flakes", "porridge"}},
    {"Fast Foods", {"pizzas", "pizza", "burgers", "hamburgers", "sandwiches", "fast foods", "french fries"}},
    {"Prepared Dishes", {"meals", "prepared meals", "ready meals", "dishes", "prepared salads", "lasagne", "lasagnas"}},
    {"Soups, Sauces and Gravies", {"soups", "soup", "sauces", "sauce", "gravies", "gravy", "broths", "stocks"}},
    {"Condiments", {"condiments", "ketchup", "mustards", "mustard", "mayonnaises", "mayonnaise", "vinegars",
                    "dressings", "pickles"}},
    {"Spices and Herbs", {"spices", "herbs", "pepper", "salts", "seasonings"}},
    {"Snacks", {"snacks", "chips", "crisps", "popcorn", "pretzels", "salty snacks"}},
    {"Baked Products", {"breads", "bread", "biscuits", "cookies", "cakes", "pastries", "crackers", "viennoiseries",
                        "rusks", "tarts", "pies", "waffles", "croissants"}},
    {"Sweets", {"chocolates", "chocolate", "candies", "confectioneries", "sweets", "jams", "honeys", "honey",
                "sugars", "syrups", "ice creams", "desserts", "sweet spreads", "marmalades", "gummies"}},
    {"Beverages", {"beverages", "drinks", "waters", "juices", "sodas", "coffees", "teas", "wines", "beers",
                   "nectars", "alcoholic beverages", "plant based milks"}},
    {"Nuts and Seeds", {"nuts", "seeds", "peanuts", "almonds", "hazelnuts", "walnuts", "nut butters",
                        "peanut butters", "peanut butter"}},
    {"Fats and Oils", {"fats", "oils", "olive oils", "butters", "butter", "margarines", "vegetable fats"}},
    {"Dairy and Egg Products", {"dairies", "dairy", "milks", "milk", "cheeses", "cheese", "yogurts", "yoghurts",
                                "creams", "eggs", "fermented milk products"}},
    {"Sausages and Luncheon Meats", {"sausages", "hams", "ham", "salamis", "cold cuts", "prepared meats",
                                     "charcuteries", "pates", "bacon"}},
    {"Poultry", {"poultry", "poultries", "chicken", "chickens", "turkey", "turkeys", "duck"}},
    {"Beef", {"beef", "beefs"}},
    {"Pork", {"pork", "porks"}},
    {"Lamb, Veal and Game", {"lamb", "lambs", "veal", "game", "venison", "rabbit"}},
    {"Fish and Seafood", {"fishes", "fish", "seafood", "seafoods", "tunas", "tuna", "salmons", "salmon",
                          "sardines", "shrimps", "mackerels"}},
    {"Legumes", {"legumes", "beans", "lentils", "chickpeas", "pulses", "tofu", "hummus", "peas"}},
    {"Cereal Grains and Pasta", {"pastas", "pasta", "rices", "rice", "flours", "grains", "cereals and their products",
                                 "noodles", "semolinas", "couscous", "cereals"}},
    {"Fruits", {"fruits", "fruit", "apples", "bananas", "berries", "compotes", "dried fruits"}},
    {"Vegetables", {"vegetables", "vegetable", "tomatoes", "potatoes", "salads", "mushrooms", "carrots"}},
}};
// clang-format on

// "en:peanut-butters" -> " peanut butters ": the language prefix cut, "-" and "_" as spaces,
// ASCII letters in lower case, spaces around for whole-word matches.
std::string Normalised(QByteArrayView category)
{
    // "en:Peanut_Butters" gives " peanut butters ". Only A-Z are lowered, and other bytes pass
    // unchanged. Runs of spaces are kept, so a phrase matches only where the category has single
    // spaces between its words.
    QByteArrayView text = category.trimmed();
    if (text.size() > 3 && text[2] == ':')
        text = text.sliced(3);
    std::string out = " ";
    for (const char c : text) {
        if (c == '-' || c == '_')
            out += ' ';
        else if (c >= 'A' && c <= 'Z')
            out += char(c - 'A' + 'a');
        else
            out += c;
    }
    out += ' ';
    return out;
}

// Each word is padded with spaces so it matches whole words only: " nuts " is not found in "
// peanut butters ". Rule order decides between groups. " peanut butters " reaches "peanut butters"
// in Nuts and Seeds before "butters" in Fats and Oils, and " plant based milks " becomes a
// beverage before "milks" can make it dairy.
const char* GroupOf(const std::string& category)
{
    for (const GroupWords& rule : kRules) {
        for (const std::string_view word : rule.words) {
            std::string padded = " ";
            padded += word;
            padded += ' ';
            if (category.find(padded) != std::string::npos)
                return rule.group;
        }
    }
    // nullptr makes PackagedFoodGroup try the next category to the left.
    return nullptr;
}

} // namespace

const QStringList& PackagedFoodGroups()
{
    // The list is built on the first call; a function-local static is initialised once, even when
    // several first calls run at the same time.
    static const QStringList groups = [] {
        // The order of the shipped food list.
        QStringList list{QStringLiteral("Dairy and Egg Products"),
                         QStringLiteral("Fats and Oils"),
                         QStringLiteral("Poultry"),
                         QStringLiteral("Beef"),
                         QStringLiteral("Pork"),
                         QStringLiteral("Lamb, Veal and Game"),
                         QStringLiteral("Sausages and Luncheon Meats"),
                         QStringLiteral("Fish and Seafood"),
                         QStringLiteral("Vegetables"),
                         QStringLiteral("Fruits"),
                         QStringLiteral("Legumes"),
                         QStringLiteral("Nuts and Seeds"),
                         QStringLiteral("Cereal Grains and Pasta"),
                         QStringLiteral("Breakfast Cereals"),
                         QStringLiteral("Baked Products"),
                         QStringLiteral("Sweets"),
                         QStringLiteral("Beverages"),
                         QStringLiteral("Soups, Sauces and Gravies"),
                         QStringLiteral("Spices and Herbs"),
                         QStringLiteral("Condiments"),
                         QStringLiteral("Snacks"),
                         QStringLiteral("Fast Foods"),
                         QStringLiteral("Prepared Dishes"),
                         QStringLiteral("Baby Foods")};
        // The fallback group goes last, after every group of kRules.
        list << kOtherPackagedFoods.toString();
        return list;
    }();
    return groups;
}

QString PackagedFoodGroup(QByteArrayView categories)
{
    // From the most specific (last) to the most general.
    qsizetype end = categories.size();
    // "en:snacks,en:sweet-snacks,en:biscuits" is tried from "en:biscuits", which gives Baked
    // Products at once, so "snacks" is never reached. An empty text skips the loop and gets the
    // fallback group.
    while (end > 0) {
        // With no comma left, lastIndexOf gives -1, so the slice starts at 0 and takes the whole
        // remaining head.
        const qsizetype comma = categories.first(end).lastIndexOf(',');
        const QByteArrayView category = categories.sliced(comma + 1, end - comma - 1);
        if (const char* group = GroupOf(Normalised(category)))
            return QString::fromLatin1(group);
        // Moving end onto the comma leaves the next category to its left, and after the first
        // category end becomes 0 and the loop stops. Empty pieces, as in ",,", normalise to two
        // spaces and match nothing.
        end = comma < 0 ? 0 : comma;
    }
    return kOtherPackagedFoods.toString();
}
