/*
 * Builds a categorised list of made-up packaged foods from fixed word tables, with every draw
 * coming from one mt19937 seeded by the caller and used in a fixed order. ZipfPick turns an
 * ordered word list into a rank-weighted picker. GeneratedFoods first draws a category for each
 * food by shelf weight. It then assembles a name from qualifier, flavour, product and brand
 * pickers, and draws again until the name has at most eight counted words. Nutrients follow from
 * the category's energy range and energy shares, and one or two kinds of serving measure may be
 * added.
 */
#include "GeneratedFoods.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Words picked with weights 1/rank^s, the first word of a list the most often: a few words
// fill the shelves, most are rare.
class ZipfPick {
public:
    // Keeps running sums of 1/rank^s. With s = 1 and three words, the sums are 1, 1.5 and 1.833,
    // so the first word comes up 1/1.833 ≈ 55 % of the time and the third about 18 %.
    ZipfPick(QStringList words, double s) : m_words(std::move(words))
    {
        double sum = 0;
        for (qsizetype i = 0; i < m_words.size(); ++i) {
            sum += 1.0 / std::pow(double(i + 1), s);
            m_cumulative.push_back(sum);
        }
    }

    const QString& operator()(std::mt19937& rng) const
    {
        std::uniform_real_distribution<double> u(0, m_cumulative.back());
        // The first running sum above the draw marks the chosen word. The index is then limited to
        // the last word, so a draw at the very top of the range cannot step past the list.
        const auto at = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), u(rng));
        return m_words[std::min<qsizetype>(at - m_cumulative.begin(), m_words.size() - 1)];
    }

private:
    QStringList m_words;
    std::vector<double> m_cumulative;
};

// Splits on '|' and keeps the order, which ZipfPick reads as rank.
QStringList Words(const char* text) { return QString::fromUtf8(text).split(u'|'); }

// One shelf. The energy is drawn between KcalLow and KcalHigh, and Protein, Fat and Carbs are the
// shares of that energy each gives. Measure is the serving name, and its grams are drawn between
// GramsLow and GramsHigh.
struct Category {
    const char* Name;
    const char* Products; // '|'-separated, commonest first
    double KcalLow, KcalHigh;
    double Protein, Fat, Carbs; // shares of the energy
    const char* Measure;
    double GramsLow, GramsHigh;
};

// The order is fixed. The weights in pickCategory are matched to this table by position, and index
// 24, the alcoholic beverages, gets alcohol later. Their three shares add up to only 0.32, and
// alcohol supplies the other 0.68.
const Category kCategories[] = {
    {"Beverages",
     "Juice|Soda|Iced Tea|Sparkling Water|Lemonade|Energy Drink|Smoothie|Nectar|Cola|Kombucha|Tonic|Coffee Drink", 0,
     60, 0.02, 0.01, 0.97, "bottle", 250, 500},
    {"Dairy", "Milk|Cream|Butter|Kefir|Buttermilk|Sour Cream|Whipping Cream|Milk Drink|Crème Fraîche|Quark", 30, 700,
     0.2, 0.6, 0.2, "cup", 30, 250},
    {"Cheeses", "Cheese|Cheddar|Mozzarella|Gouda|Brie|Parmesan|Feta|Emmental|Camembert|Cream Cheese|Ricotta|Gruyère",
     250, 420, 0.25, 0.7, 0.05, "slice", 20, 30},
    {"Yogurts", "Yogurt|Greek Yogurt|Drinking Yogurt|Skyr|Yogurt Cups|Fromage Frais", 50, 140, 0.3, 0.3, 0.4, "pot",
     100, 150},
    {"Breakfast cereals",
     "Cereal|Granola|Oat Flakes|Corn Flakes|Muesli|Porridge Oats|Bran Flakes|Puffed Rice|Müsli|Crunchy Clusters", 340,
     480, 0.1, 0.15, 0.75, "serving", 30, 50},
    {"Breads", "Bread|Sandwich Bread|Baguette|Bagels|Tortillas|Wraps|Rolls|Sourdough|Pita Bread|Brioche|Crispbread",
     220, 380, 0.14, 0.12, 0.74, "slice", 25, 60},
    {"Biscuits and cakes", "Cookies|Biscuits|Crackers|Wafers|Muffins|Brownies|Cake|Shortbread|Madeleines|Croissants",
     380, 520, 0.06, 0.4, 0.54, "piece", 10, 60},
    {"Chocolates and sweets",
     "Chocolate|Chocolate Bar|Candy|Gummies|Pralines|Truffles|Fudge|Toffee|Marshmallows|Lollipops", 330, 580, 0.05,
     0.45, 0.5, "bar", 20, 50},
    {"Snacks", "Chips|Tortilla Chips|Popcorn|Pretzels|Crisps|Rice Cakes|Puffs|Trail Mix|Snack Bar|Protein Bar", 350,
     560, 0.08, 0.45, 0.47, "bag", 25, 40},
    {"Meats",
     "Chicken Breast|Ham|Bacon|Sausages|Ground Beef|Turkey Slices|Salami|Chicken Nuggets|Meatballs|Pork "
     "Loin|Chorizo|Pâté",
     110, 450, 0.45, 0.5, 0.05, "serving", 50, 120},
    {"Fish and seafood",
     "Tuna|Salmon|Sardines|Shrimp|Fish Fingers|Cod Fillets|Mackerel|Smoked Salmon|Anchovies|Crab Sticks", 80, 300, 0.6,
     0.35, 0.05, "can", 80, 150},
    {"Fruits",
     "Apples|Bananas|Strawberries|Fruit Cup|Dried Apricots|Raisins|Fruit Salad|Peaches|Pineapple Chunks|Dates", 40, 320,
     0.04, 0.02, 0.94, "cup", 100, 200},
    {"Vegetables", "Peas|Sweet Corn|Green Beans|Spinach|Mixed Vegetables|Carrots|Broccoli|Tomatoes|Mushrooms|Jalapeños",
     15, 100, 0.2, 0.1, 0.7, "cup", 80, 160},
    {"Legumes", "Chickpeas|Kidney Beans|Lentils|Baked Beans|Black Beans|Hummus|Refried Beans|Edamame", 80, 350, 0.25,
     0.15, 0.6, "cup", 100, 180},
    {"Pasta", "Spaghetti|Penne|Fusilli|Macaroni|Lasagne Sheets|Tagliatelle|Egg Noodles|Ravioli|Tortellini|Gnocchi", 150,
     370, 0.14, 0.06, 0.8, "serving", 75, 125},
    {"Rice and grains", "Basmati Rice|Jasmine Rice|Brown Rice|Quinoa|Couscous|Bulgur|Risotto Rice|Wild Rice|Polenta",
     120, 370, 0.1, 0.05, 0.85, "cup", 45, 185},
    {"Sauces", "Pasta Sauce|Ketchup|Mayonnaise|Pesto|Salsa|Barbecue Sauce|Soy Sauce|Curry Sauce|Gravy|Hot Sauce|Aioli",
     20, 700, 0.05, 0.5, 0.45, "tbsp", 15, 30},
    {"Spreads", "Peanut Butter|Jam|Hazelnut Spread|Honey|Marmalade|Almond Butter|Margarine|Fruit Spread", 250, 650, 0.1,
     0.5, 0.4, "tbsp", 15, 20},
    {"Soups", "Soup|Tomato Soup|Chicken Noodle Soup|Minestrone|Broth|Bouillon|Gazpacho|Miso Soup|Chowder", 20, 110, 0.2,
     0.3, 0.5, "cup", 240, 300},
    {"Ready meals", "Pizza|Lasagne|Burrito|Curry|Stir Fry|Mac and Cheese|Shepherd's Pie|Paella|Sandwich|Quiche|Burger",
     120, 300, 0.2, 0.35, 0.45, "portion", 200, 400},
    {"Plant-based foods",
     "Tofu|Oat Drink|Soy Drink|Almond Drink|Veggie Burger|Tempeh|Plant-based Sausages|Seitan|Falafel", 30, 280, 0.3,
     0.35, 0.35, "serving", 80, 250},
    {"Frozen desserts", "Ice Cream|Sorbet|Frozen Yogurt|Ice Lollies|Gelato|Ice Cream Sandwich|Ice Cream Cones", 100,
     300, 0.06, 0.45, 0.49, "scoop", 60, 100},
    {"Nuts and seeds", "Almonds|Cashews|Peanuts|Walnuts|Mixed Nuts|Sunflower Seeds|Pistachios|Chia Seeds|Hazelnuts",
     500, 650, 0.15, 0.7, 0.15, "handful", 25, 30},
    {"Oils and fats", "Olive Oil|Sunflower Oil|Rapeseed Oil|Coconut Oil|Ghee|Lard|Cooking Spray", 700, 900, 0, 1, 0,
     "tbsp", 13, 15},
    {"Alcoholic beverages", "Beer|Lager|Red Wine|White Wine|Cider|Rosé|Pale Ale|Stout|Prosecco|Hard Seltzer", 30, 90,
     0.02, 0, 0.3, "bottle", 330, 750},
    {"Baby foods", "Baby Food|Fruit Purée|Baby Cereal|Infant Formula|Toddler Snacks|Veggie Pouch", 40, 450, 0.12, 0.2,
     0.68, "pouch", 90, 120},
};

// Listed commonest first, because the pickers weight by position.
const char* const kQualifiers =
    "Organic|Original|Classic|Light|Whole|Natural|Low Fat|Reduced Sugar|Extra|Premium|Gluten Free|Family Size|"
    "Homestyle|Crunchy|Creamy|Smoked|Roasted|Spicy|Mild|Fresh|Frozen|Mini|Italian|Greek|Mexican|French|Country|"
    "Traditional|Unsweetened|Salted|Unsalted|Toasted|Wholegrain|Sugar Free|High Protein|Lactose Free|Free Range|"
    "Wild|Thick|Thin|Double|Deluxe|Rustic|Authentic|Vegan|Keto|Fat Free|No Added Sugar|Farmhouse|Golden|Simply|"
    "Zero|Kids|Sliced|Grated|Instant|Ready to Eat|Microwave|Tropical|Bio|Fairtrade|Artisan|Chunky|Smooth";

const char* const kFlavours =
    "Chocolate|Vanilla|Strawberry|Apple|Orange|Banana|Lemon|Cheese|Chicken|Tomato|Garlic|Honey|Caramel|Coconut|"
    "Peach|Blueberry|Raspberry|Mango|Hazelnut|Almond|Cinnamon|Onion|Sea Salt|Black Pepper|Chili|Barbecue|Mint|"
    "Cherry|Maple|Peanut|Cookies and Cream|Salted Caramel|Lime|Ginger|Basil|Paprika|Sour Cream|Cheddar|Mozzarella|"
    "Mushroom|Spinach|Beef|Pork|Turkey|Salmon|Tuna|Pineapple|Passion Fruit|Pomegranate|Cranberry|Apricot|Pear|Plum|"
    "Fig|Date|Oat|Rye|Sesame|Pumpkin|Sweet Potato|Truffle|Jalapeño|Crème Brûlée|Café au Lait|Tiramisù|Dulce de Leche|"
    "Matcha|Espresso|Mocha|Teriyaki|Sriracha|Wasabi|Curry|Tikka Masala|Pesto|Olive|Rosemary|Thyme|Dill|Horseradish|"
    "Mustard|Balsamic|Elderflower|Rhubarb|Gooseberry|Blackcurrant|Lingonberry|Sour Cherry|Yuzu|Lychee|Guava";

// Every head is paired with every tail, so 40 × 30 = 1200 brands, plus the 30 single-name brands
// below.
const char* const kBrandHeads =
    "Golden|Green|Blue|Sunny|Maple|River|Happy|Nature's|Old|Little|Royal|Silver|Red|Mountain|Valley|Ocean|Prairie|"
    "Harvest|Country|Farm|Bright|Pure|Wild|Northern|Southern|Hill|Oak|Meadow|Cedar|Willow|Stone|Sun|Bay|Lake|"
    "True|Good|Grand|Fair|Nordic|Alpine";
const char* const kBrandTails =
    "Acres|Fields|Valley|Farms|Kitchen|Mill|Orchard|Creek|Dairy|Bakery|Foods|Garden|Harvest|Brothers|Pantry|Table|"
    "Grove|Ridge|Hollow|Market|Larder|Springs|Co|Select|Choice|Basics|Gourmet|Delight|Treats|Naturals";
const char* const kSingleBrands =
    "Lindqvist|Bonmaré|Dürrwald|Kalinka|Fjordlund|Montesol|Verdello|Aurélie|Brämhult|Castellano|Zephyra|Nordkap|"
    "Pâtisserie Lemaître|Ölmühle|Saveurs d'Antan|Tavolina|Kornblume|Mirabelle|Söderberg|Agroselva|Halvorsen|"
    "Doña Celia|Bäckerei Holm|Cascina Rossa|Quinta Verde|Vallée Bleue|Przybylski|Kowalczyk|Tønnesen|Łąka";

// Uniform in [low, high).
double Uniform(std::mt19937& rng, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(rng);
}
double Round1(double v) { return std::round(v * 10) / 10; }

// Counts the space-separated parts but not a lone "-". For example, "Organic Juice - Sunny Farms"
// counts 4. A weight such as "500 g" counts 2, and "Juice," counts as its own word.
qsizetype WordCount(const QString& name)
{
    qsizetype words = 0;
    for (const QStringView part : QStringView(name).split(u' ', Qt::SkipEmptyParts))
        words += part != u"-";
    return words;
}

} // namespace

// When count is 0 or less, the result is 26 empty lists.
TFoodCategories GeneratedFoods(int count, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    const ZipfPick qualifiers(Words(kQualifiers), 1.0);
    const ZipfPick flavours(Words(kFlavours), 1.0);
    QStringList brandNames = Words(kSingleBrands);
    const QStringList heads = Words(kBrandHeads);
    const QStringList tails = Words(kBrandTails);
    for (const QString& head : heads)
        for (const QString& tail : tails)
            brandNames << head + u' ' + tail;
    // Shuffled before weighting, so which brands are common depends on the seed rather than on the
    // list order. The shuffle also moves the engine on before any food is made.
    std::shuffle(brandNames.begin(), brandNames.end(), rng);
    const ZipfPick brands(brandNames, 0.8);
    std::vector<ZipfPick> products;
    for (const Category& c : kCategories)
        products.emplace_back(Words(c.Products), 0.7);
    // Packaged foods fill some shelves more than others.
    static_assert(std::size(kCategories) == 26);
    // The weights add up to 99, so biscuits and cakes, for example, take 7 in 99 foods and baby
    // foods 1 in 99.
    std::discrete_distribution<int> pickCategory(
        {6, 5, 5, 4, 4, 5, 7, 7, 7, 6, 3, 3, 3, 2, 3, 2, 5, 3, 2, 5, 3, 3, 2, 1, 2, 1});

    // Every category gets its list, even an empty one, so index ci of a food's category is also
    // its list's index.
    TFoodCategories categories;
    for (const Category& c : kCategories)
        categories.push_back(std::make_unique<TFoodList>(QString::fromUtf8(c.Name)));
    for (int n = 0; n < count; ++n) {
        const int ci = pickCategory(rng);
        const Category& c = kCategories[ci];
        // 3 to 8 words: up to two qualifiers, a flavour or not, the product, the brand.
        QString name;
        // The loop keeps drawing until the name has at most 8 counted words. The shortest name, a
        // flavour, a product and a one-word brand, has 3.
        do {
            QStringList parts;
            // Draws 0, 1 or 2 qualifiers with chances of 30 %, 50 % and 20 %.
            const int qualifierCount = std::discrete_distribution<int>({3, 5, 2})(rng);
            for (int q = 0; q < qualifierCount; ++q)
                parts << qualifiers(rng);
            // A name without a qualifier always gets a flavour; otherwise the chance is 60 %.
            if (qualifierCount == 0 || std::bernoulli_distribution(0.6)(rng))
                parts << flavours(rng);
            parts << products[std::size_t(ci)](rng);
            if (std::bernoulli_distribution(0.15)(rng))
                parts << QStringLiteral("%1 g").arg(int(Uniform(rng, 1, 20)) * 50);
            name = parts.join(u' ');
            if (std::bernoulli_distribution(0.1)(rng))
                name += QStringLiteral(", ") + qualifiers(rng).toLower();
            // The brand comes after " - ", which WordCount skips.
            name += QStringLiteral(" - ") + brands(rng);
        } while (WordCount(name) > 8);
        auto food = std::make_unique<TFoodItem>(std::move(name));

        const double kcal = Round1(Uniform(rng, c.KcalLow, c.KcalHigh));
        // The same wobble raises the protein and lowers the fat, so one food can lean from its
        // category's shares. For cheese at 300 kcal with a wobble of 1, this gives 18.8 g of
        // protein, 23.3 g of fat and 3.8 g of carbohydrate.
        const double wobble = Uniform(rng, 0.8, 1.2);
        food->Energy = kcal;
        food->Proteins = Round1(kcal * c.Protein * wobble / 4);
        food->Fats = Round1(kcal * c.Fat / wobble / 9);
        food->Carbs = Round1(kcal * c.Carbs / 4);
        // 50 kcal of drink gives 50 × 0.68 / 7 ≈ 4.9 g of alcohol.
        food->Alcohol = ci == 24 ? Round1(kcal * 0.68 / 7) : 0;
        // Fibre appears in 60 % of foods, at up to 12 % of the carbohydrate. Sugars take up to 70
        // % of the carbohydrate, and saturated fat 10 to 60 % of the fat.
        food->Fiber = std::bernoulli_distribution(0.6)(rng) ? Round1(food->Carbs * Uniform(rng, 0, 0.12)) : 0;
        food->EN[ENSugars] = Round1(food->Carbs * Uniform(rng, 0, 0.7));
        food->EN[ENSodium] = std::round(Uniform(rng, 0, 900));
        food->EN[ENSaturatedFats] = Round1(food->Fats * Uniform(rng, 0.1, 0.6));
        // Only one food in five gets calcium, potassium and cholesterol.
        if (std::bernoulli_distribution(0.2)(rng)) {
            food->EN[ENCalcium] = std::round(Uniform(rng, 0, 300));
            food->EN[ENPotassium] = std::round(Uniform(rng, 0, 500));
            food->EN[ENCholesterol] = std::round(Uniform(rng, 0, 80));
        }
        // The category measure is added with 85 % chance and a package with 30 %, so about one
        // food in ten ends up with no measure at all.
        if (std::bernoulli_distribution(0.85)(rng))
            food->Weights.emplace_back(QString::fromUtf8(c.Measure), 1, Round1(Uniform(rng, c.GramsLow, c.GramsHigh)));
        if (std::bernoulli_distribution(0.3)(rng))
            food->Weights.emplace_back(QStringLiteral("package"), 1, std::round(Uniform(rng, 100, 1000)));
        categories[std::size_t(ci)]->FList.push_back(std::move(food));
    }
    return categories;
}
