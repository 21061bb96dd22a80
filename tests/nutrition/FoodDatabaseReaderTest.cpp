// "foods.dat" is read straight from its text into foods, as food objects or in the compact form
// of a run. These tests hold both readings to what reading the file's tree and then its
// attributes gives, food for food and error for error.
#include "nutrition/DatabaseFoods.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodDatabaseReader.h"
#include "nutrition/NameCase.h"
#include "nutrition/NutrientText.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include "TestDataFolder.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// The name both readers must put into EInvalidXMLFile messages. The cases compare messages, so the
// name must match exactly.
const QString kFileName = QStringLiteral("/data/foods.dat");

// The reading of the file's tree, attribute by attribute, as the table of the file says.
TFoodCategories FoodsFromTree(const QByteArray& body)
{
    // Compression errors pass through unchanged. Any XML fault is rethrown carrying only the file
    // name, which is the message the direct readers are held to.
    std::unique_ptr<XMLNode> root;
    try {
        root = XMLNode::Create(body);
    } catch (const ECompressionError&) {
        throw;
    } catch (const EInvalidXMLFile&) {
        throw EInvalidXMLFile(kFileName);
    }
    TFoodCategories categories;
    // Categories, foods and measures are taken by position as children, whatever their element
    // names are.
    for (const auto& c : root->Children) {
        auto category = std::make_unique<TFoodList>(c->GetAttrSL(u"name"));
        for (const auto& f : c->Children) {
            auto food = std::make_unique<TFoodItem>(f->GetAttrSL(u"name"));
            // GetAttrF without a default throws EMissingAttribute, so E, P, F and C are required.
            // A and FI fall back to 0.
            food->Energy = f->GetAttrF(u"E");
            food->Proteins = f->GetAttrF(u"P");
            food->Fats = f->GetAttrF(u"F");
            food->Carbs = f->GetAttrF(u"C");
            food->Alcohol = f->GetAttrF(u"A", 0.0);
            food->Fiber = f->GetAttrF(u"FI", 0.0);
            food->EN = ParseExtendedNutrients(f->GetAttrSL(u"O"));
            food->Barcode = TBarcode::FromText(f->GetAttrS(u"BC"));
            bool ounce = false;
            for (const auto& w : f->Children) {
                QString name = w->GetAttrSL(u"desc");
                const double quant = w->GetAttrF(u"mod");
                // Writing the test as !(quant > 0) also refuses NaN, which a quant <= 0 test would
                // let through.
                if (!(quant > 0)) // a divisor
                    throw EMissingAttribute(QStringLiteral("attribute \"mod\" is not above 0"));
                const double grams = w->GetAttrF(u"gr");
                // Only an exact, case-sensitive "oz" counts.
                ounce = ounce || name == u"oz";
                food->Weights.emplace_back(std::move(name), quant, grams);
            }
            // An ounce of 28.35 g is appended last when the food's own measures hold no "oz".
            if (!ounce)
                food->Weights.emplace_back(QStringLiteral("oz"), 1, 28.35);
            category->FList.push_back(std::move(food));
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

// The compact foods as food objects.
TFoodCategories CategoriesOf(const TDatabaseFoods& foods)
{
    // Rebuilds food objects from the compact store by walking each category's range of numbers. It
    // also checks that each number maps back to the category whose range holds it.
    TFoodCategories categories;
    for (std::size_t c = 0; c < foods.CategoryCount(); ++c) {
        categories.push_back(std::make_unique<TFoodList>(foods.CategoryName(c)));
        for (TDatabaseFoods::TNumber n = foods.CategoryBegin(c); n < foods.CategoryEnd(c); ++n) {
            EXPECT_EQ(foods.CategoryOf(n), c);
            categories.back()->FList.push_back(foods.Food(n));
        }
    }
    return categories;
}

// Everything a food of the database holds, as one line.
QString Describe(const TFoodCategories& categories)
{
    // Numbers are printed with 17 significant digits, so any difference in a double shows up in
    // the text. One string comparison then covers each field, extended nutrient and measure, in
    // order.
    QString out;
    for (const auto& c : categories) {
        out += QStringLiteral("[%1]").arg(c->Category);
        for (const auto& f : c->FList) {
            out += QStringLiteral(" {%1 %2 %3 %4 %5 %6 %7 #%8").arg(f->Name).arg(f->Energy, 0, 'g', 17).arg(f->Proteins, 0, 'g', 17)
                       .arg(f->Fats, 0, 'g', 17).arg(f->Carbs, 0, 'g', 17).arg(f->Alcohol, 0, 'g', 17).arg(f->Fiber, 0, 'g', 17)
                       .arg(f->Barcode.Text());
            for (double en : f->EN)
                out += QStringLiteral(" %1").arg(en, 0, 'g', 17);
            for (const TWeightItem& w : f->Weights)
                out += QStringLiteral(" (%1 %2 %3)").arg(w.Name).arg(w.Quant, 0, 'g', 17).arg(w.Grams, 0, 'g', 17);
            out += u'}';
        }
        out += u'\n';
    }
    return out;
}

// The exception's class and message, or "none".
QString Outcome(const std::function<void()>& read)
{
    // Joins the error class and message into one string, so the cases compare both. An exception
    // of any other class escapes and fails the test.
    try {
        read();
    } catch (const ECompressionError& e) {
        return QStringLiteral("ECompressionError: ") + e.Message();
    } catch (const EMissingAttribute& e) {
        return QStringLiteral("EMissingAttribute: ") + e.Message();
    } catch (const EInvalidXMLFile& e) {
        return QStringLiteral("EInvalidXMLFile: ") + e.Message();
    }
    return QStringLiteral("none");
}

XMLNode* AddFood(XMLNode& category, const QString& name)
{
    // Most numbers go in as text, so that their exact spellings reach the file. The O value has
    // six colon-separated pieces.
    XMLNode* f = category.AddNode("Food");
    f->AddAttr("name", name);
    f->AddAttr("E", "52");
    f->AddAttrF("P", 0.3);
    f->AddAttr("F", "0.17");
    f->AddAttr("C", "13.81");
    f->AddAttr("O", "10.39:6:107:1:0.028:0");
    return f;
}

void AddMeasure(XMLNode& food, const QString& name, const QString& quant, const QString& grams)
{
    // The attribute order mod, desc, gr matters: the damaged-text cases search for that exact
    // text.
    XMLNode* w = food.AddNode("w");
    w->AddAttr("mod", quant);
    w->AddAttr("desc", name);
    w->AddAttr("gr", grams);
}

// Every kind of attribute and element the file may hold.
std::unique_ptr<XMLNode> AllKinds()
{
    // FoodsFromTree reads no attribute of the root, so the version attribute must not change what
    // any reader returns.
    auto tree = std::make_unique<XMLNode>("FoodDatabase", "text of the root is ignored");
    XMLNode& root = *tree;
    root.AddAttr("version", "2");
    XMLNode* fruits = root.AddNode("Category");
    // The name has characters that need escaping in XML text.
    fruits->AddAttr("name", "Fruits & \"berries\" <raw>");
    XMLNode* apple = AddFood(*fruits, "Apple, raw, with skin");
    apple->AddAttrF("A", 0.5);
    apple->AddAttr("BC", "0036000291452");
    apple->AddAttr("FI", "2.4");
    AddMeasure(*apple, "cup, quartered or chopped", "1", "125");
    // The quantity is given in a padded exponent form.
    AddMeasure(*apple, "large (3-1/4\" dia)", " 1.00000000000000E+0000", "223");
    XMLNode* dates = AddFood(*fruits, QString::fromUtf8("Dates, deglet noor \u2013 caf\u00e9 \u20ac"));
    dates->FindAttr(u"E")->Value = QStringLiteral(" 2.82000000000000E+0002"); // E in the float form
    AddMeasure(*dates, "oz", "1", "28");
    XMLNode* figs = AddFood(*fruits, QString::fromUtf8("Figs \u6587\u5b57 'dried'"));
    figs->FindAttr(u"O")->Value = QStringLiteral("1.5:2"); // O with four pieces missing
    AddMeasure(*figs, "Oz", "1", "28");
    figs->Children.back()->AddNode("Deeper")->AddAttr("ignored", "x"); // below a measure: ignored
    XMLNode* kiwi = AddFood(*fruits, "Kiwi");
    kiwi->AddAttr("E", "999"); // a second E: the first counts
    kiwi->FindAttr(u"P")->Value = QStringLiteral("0.5"); // made a wide value below
    kiwi->FindAttr(u"O")->Value = QString::fromUtf8("1:2\u00e9:3"); // a piece that is no number reads as 0
    AddMeasure(*kiwi, QString::fromUtf8("slice \u00bd"), "2", "0.5");
    AddMeasure(*kiwi, QString::fromUtf8("st\u00fcck \u4e2a"), "1", "76");
    // An element with an empty name still counts as a category. The result therefore has three
    // categories, with the nuts last.
    root.AddNode("Empty")->AddAttr("name", "");
    XMLNode* nuts = root.AddNode("Category");
    nuts->AddAttr("name", QString::fromUtf8("N\u00fcsse \u575a\u679c"));
    XMLNode* almond = AddFood(*nuts, "Almonds");
    almond->FindAttr(u"F")->Value = QStringLiteral("4.9e1");
    almond->FindAttr(u"C")->Value = QStringLiteral("  21.55  ");
    AddMeasure(*almond, "cup, whole", "1", "143");
    AddMeasure(*almond, "cup, whole", "0.25", "35.75"); // the same name twice
    return tree;
}

} // namespace

TEST(FoodDatabaseReader, AgreesWithTheTreeOnEveryKindOfAttribute)
{
    const auto root = AllKinds();
    // A number in the wide form, which the writer never makes but a reader must take.
    QByteArray plain = root->TextBytes();
    ASSERT_TRUE(plain.contains(" P=\"0.5\""));
    // The length is passed explicitly because the bytes contain zeros, which would end a C string.
    // The readers must take the replaced P as 0.5, as the Kiwi spot check shows.
    plain.replace(" P=\"0.5\"", QByteArray(" P='0\0.\0" "5\0\0\0", 12));
    const TFoodCategories direct = ReadFoodCategories(plain, kFileName);
    EXPECT_EQ(Describe(direct), Describe(FoodsFromTree(plain)));
    // The direct reader agrees with the tree, and the compact reader agrees with the direct one,
    // so all three readings are equal.
    EXPECT_EQ(Describe(CategoriesOf(*ReadDatabaseFoods(plain, kFileName))), Describe(direct));

    // Spot checks that the agreement is about the right things.
    ASSERT_EQ(direct.size(), 3u);
    EXPECT_EQ(direct[0]->Category, QStringLiteral("Fruits & \"berries\" <raw>"));
    EXPECT_EQ(direct[2]->Category, QString::fromUtf8("N\u00fcsse \u575a\u679c"));
    const TFoodItemList& fruits = direct[0]->FList;
    ASSERT_EQ(fruits.size(), 4u);
    EXPECT_EQ(fruits[1]->Name, QString::fromUtf8("Dates, deglet noor \u2013 caf\u00e9 \u20ac"));
    // The padded exponent spelling reads as 282.
    EXPECT_DOUBLE_EQ(fruits[1]->Energy, 282);
    EXPECT_EQ(fruits[1]->Weights.size(), 1u); // has its "oz"
    EXPECT_EQ(fruits[2]->Name, QString::fromUtf8("Figs \u6587\u5b57 'dried'"));
    // Only two pieces are given, so the remaining four read as 0.
    EXPECT_EQ(fruits[2]->EN, (TExtendedNutrients{1.5, 2, 0, 0, 0, 0}));
    EXPECT_EQ(fruits[2]->Weights.back(), TWeightItem(QStringLiteral("oz"), 1, 28.35)); // "Oz" is not "oz"
    EXPECT_DOUBLE_EQ(fruits[3]->Energy, 52);
    EXPECT_DOUBLE_EQ(fruits[3]->Proteins, 0.5);
    EXPECT_EQ(fruits[3]->EN, (TExtendedNutrients{1, 0, 3, 0, 0, 0}));
    EXPECT_EQ(fruits[0]->Weights[1].Name, QStringLiteral("large (3-1/4\" dia)"));
    EXPECT_DOUBLE_EQ(fruits[0]->Alcohol, 0.5);
    EXPECT_DOUBLE_EQ(fruits[1]->Alcohol, 0);
    // "4.9e1" reads as 49, and the spaces around "21.55" are ignored.
    EXPECT_DOUBLE_EQ(direct[2]->FList[0]->Fats, 49);
    EXPECT_DOUBLE_EQ(direct[2]->FList[0]->Carbs, 21.55);

    // The compressed form reads the same.
    const auto big = AllKinds();
    // Fifty filler foods make the text large enough that SaveToBytes stores it compressed, which
    // the '#' check confirms.
    for (int i = 0; i < 50; ++i)
        AddFood(*big->Children[0], QStringLiteral("Filler %1").arg(i));
    const QByteArray packed = big->SaveToBytes();
    ASSERT_TRUE(packed.startsWith('#'));
    EXPECT_EQ(Describe(ReadFoodCategories(packed, kFileName)), Describe(FoodsFromTree(packed)));
    EXPECT_EQ(Describe(CategoriesOf(*ReadDatabaseFoods(packed, kFileName))), Describe(FoodsFromTree(packed)));
}

TEST(FoodDatabaseReader, DamagedTextGivesTheErrorsTheTreeGives)
{
    const QByteArray good = AllKinds()->TextBytes();
    // Checks that the original text is present, so that no case silently tests an unchanged file.
    const auto replaced = [&](const char* from, const char* to) {
        EXPECT_TRUE(good.contains(from)) << from;
        return QByteArray(good).replace(from, to);
    };
    // Keeps the text only up to the second food, leaving the root and category elements open.
    const QByteArray firstFood = good.left(good.indexOf("<Food", good.indexOf("<Food") + 1));
    // A '#' marker followed by bytes that do not inflate.
    QByteArray badZlib = "#x\x9c";
    badZlib += QByteArray(40, 'z');
    // Note the order of checks. A text cut short reports EInvalidXMLFile even when a food before
    // the cut lacks E, so attribute errors appear only when the text parses as a whole.
    const struct {
        const char* what;
        QByteArray body;
        const char* outcome;
    } cases[] = {
        {"cut short", good.left(good.size() / 2), "EInvalidXMLFile: /data/foods.dat"},
        {"cut short after a food without E", replaced(" E=\"52\"", "").left(good.size() / 2),
         "EInvalidXMLFile: /data/foods.dat"},
        {"unclosed root", firstFood, "EInvalidXMLFile: /data/foods.dat"},
        {"wrong closing name", replaced("</w>", "</x>"), "EInvalidXMLFile: /data/foods.dat"},
        {"empty", QByteArray(), "EInvalidXMLFile: /data/foods.dat"},
        {"missing E", replaced(" E=\"52\"", ""), "EMissingAttribute: attribute \"E\" is missing"},
        {"F not a number", replaced(" F=\"0.17\"", " F=\"0,17\""), "EMissingAttribute: attribute \"F\" is not a number"},
        {"missing O", replaced(" O=\"10.39:6:107:1:0.028:0\"", ""), "EMissingAttribute: attribute \"O\" is missing"},
        {"missing grams", replaced(" gr=\"125\"", ""), "EMissingAttribute: attribute \"gr\" is missing"},
        {"measure of amount 0", replaced("<w mod=\"1\" desc=\"oz\"", "<w mod=\"0\" desc=\"oz\""),
         "EMissingAttribute: attribute \"mod\" is not above 0"},
        {"missing category name", replaced("<Category name=\"Fruits", "<Category nom=\"Fruits"),
         "EMissingAttribute: attribute \"name\" is missing"},
        {"binary node without buffers", QByteArray(">\xff\xff\xff\xff", 5), "none"},
        {"binary node cut short", QByteArray(">\x09\x00\x00\x00" "abc", 8), "EInvalidXMLFile: /data/foods.dat"},
        {"compressed data damaged", badZlib, "ECompressionError: compressed data is damaged"},
    };
    // Each body goes through all three readers, and they must give the same error class and
    // message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString direct = Outcome([&] { ReadFoodCategories(c.body, kFileName); });
        EXPECT_EQ(direct, QString::fromUtf8(c.outcome));
        EXPECT_EQ(direct, Outcome([&] { FoodsFromTree(c.body); }));
        EXPECT_EQ(direct, Outcome([&] { ReadDatabaseFoods(c.body, kFileName); }));
    }
}

TEST(FoodDatabaseReader, DamagedOrMissingFileIsRefused)
{
    const QString folder = ResetDataFolder();
    const QString file = folder + QStringLiteral("foods.dat");
    // Written enciphered with the data password, as ReadFoodDatabaseFile expects.
    SaveXMLToFile(*AllKinds(), file, GetDataPassword());
    EXPECT_EQ(ReadFoodDatabaseFile(file).size(), 3u);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Flips one bit in the middle of the stored file.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
    f.seek(0);
    f.write(bytes);
    f.close();
    EXPECT_THROW(ReadFoodDatabaseFile(file), EInvalidXMLFile); // the CRC no longer matches
    // A file that does not exist is an I/O error, not an XML error.
    EXPECT_THROW(ReadFoodDatabaseFile(folder + QStringLiteral("none.dat")), EXMLIOError);
}

// A file as large as the shipped one is inflated on a second thread while it is read: it reads
// as its body read whole does, and its faults are told the same way.
TEST(FoodDatabaseReader, LargeFilesReadWhileInflatedAndTheirFaults)
{
    const QString folder = ResetDataFolder();
    const QString file = folder + QStringLiteral("foods.dat");
    const auto big = AllKinds();
    // The 6000 fillers alternate between the first and last categories. Energies of i * 0.37 give
    // many distinct decimal values.
    for (int i = 0; i < 6000; ++i)
        AddFood(*big->Children[i % 2 == 0 ? 0 : 2], QStringLiteral("Filler %1 %2").arg(i).arg(i * 7919 % 10007))
            ->FindAttr(u"E")
            ->Value = QString::number(i * 0.37);
    const QByteArray text = big->TextBytes();
    const auto write = [&](const QByteArray& plainText, qsizetype flip) {
        // The leading '#' marks the body as compressed, the same marker SaveToBytes produces.
        const QByteArray body = QByteArray("#") + qCompress(plainText).mid(4); // qCompress puts the size first
        TGarbledStream stream(file, TGarbledStream::ModeCreate, GetDataPassword());
        stream.WriteBody(body.constData(), body.size());
        stream.Finish();
        // A flip of -1 leaves the file intact. Any other value flips one bit at that byte offset
        // after the file is written.
        if (flip >= 0) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            bytes[flip] = char(bytes[flip] ^ 0x10);
            f.seek(0);
            f.write(bytes);
        }
    };

    write(text, -1);
    ASSERT_GT(QFile(file).size(), 48 * 1024); // well above what is read on one thread
    EXPECT_EQ(Describe(ReadFoodDatabaseFile(file)), Describe(FoodsFromTree(text)));
    EXPECT_EQ(Describe(CategoriesOf(*ReadDatabaseFoodsFile(file))), Describe(FoodsFromTree(text)));

    // Drops the closing root tag. For a file, the error carries the file's path.
    const QByteArray unclosed = text.left(text.lastIndexOf("</FoodDatabase>"));
    write(unclosed, -1);
    EXPECT_EQ(Outcome([&] { ReadFoodDatabaseFile(file); }), QStringLiteral("EInvalidXMLFile: ") + file);
    EXPECT_EQ(Outcome([&] { ReadDatabaseFoodsFile(file); }), QStringLiteral("EInvalidXMLFile: ") + file);
    write(text, 100); // the CRC no longer matches: no file name, as for any damaged block
    EXPECT_EQ(Outcome([&] { ReadFoodDatabaseFile(file); }), QStringLiteral("EInvalidXMLFile: "));
    EXPECT_EQ(Outcome([&] { ReadDatabaseFoodsFile(file); }), QStringLiteral("EInvalidXMLFile: "));
}

// The compact form keeps a name longer than its blocks of names whole, and a search hit keeps
// the food it was made for after the database has gone.
TEST(FoodDatabaseReader, CompactFoodsKeepLongNamesAndHitsOutliveThem)
{
    const auto root = AllKinds();
    const QString longName = QStringLiteral("Very long name ").repeated(80000); // 1.2 million units
    AddFood(*root->Children[2], longName);
    AddFood(*root->Children[2], QStringLiteral("After the long one"));
    auto foods = ReadDatabaseFoods(root->SaveToBytes(), kFileName);
    EXPECT_EQ(Describe(CategoriesOf(*foods)), Describe(FoodsFromTree(root->TextBytes())));
    // Four fruits, the almonds, the long name and the food after it make 7. The long name is
    // number 5.
    ASSERT_EQ(foods->Size(), 7u);
    EXPECT_EQ(foods->Name(5), longName);
    EXPECT_EQ(foods->Name(6), u"After the long one");

    const auto hit = MakeDatabaseHit(*foods, 0);
    // The hit must hold its own copies: after the database is destroyed, its name, barcode and
    // measures still read back.
    foods.reset();
    EXPECT_EQ(hit->Name, QStringLiteral("Apple, raw, with skin"));
    EXPECT_EQ(hit->Barcode.Text(), QStringLiteral("0036000291452"));
    EXPECT_EQ(hit->DatabaseCategory, 0);
    // Apple's cup and large measures plus the appended "oz" make 3.
    ASSERT_EQ(hit->Measures().size(), 3u); // its two and "oz"
    EXPECT_EQ(hit->Measures()[1].Name, QStringLiteral("large (3-1/4\" dia)"));
    EXPECT_EQ(TWFoodItem(*hit).Weights, hit->Measures());
}

// Each food read has the search key a search would make of its name, and a renamed food's
// key follows its new name.
TEST(FoodDatabaseReader, SearchKeysMadeWhileReadingAreTheOnesASearchMakes)
{
    const auto root = AllKinds();
    XMLNode& fruits = *root->Children[0];
    for (const char* name : {"apple & pear", "Zucchini_z {x} [y] `q` ~w~ @home", "1% milk, low-fat; a-z A-Z",
                             "\xc3\x84pfel, gr\xc3\xbcn", "", "x"})
        AddFood(fruits, QString::fromUtf8(name));
    // Ten fruits plus the almonds make 11 foods per body. Reading the plain and the compressed
    // body gives 2 * 11. The empty name and the one-letter name are edge cases.
    int checked = 0;
    for (const QByteArray& body : {root->TextBytes(), root->SaveToBytes()}) {
        for (const auto& category : ReadFoodCategories(body, kFileName)) {
            for (const auto& food : category->FList) {
                SCOPED_TRACE(food->Name.toStdString());
                const QString upper = UpperCaseText(food->Name);
                // The key holds the name in upper case and the character bits of that upper-case
                // text.
                EXPECT_EQ(food->SearchKey().UpperName, upper);
                EXPECT_EQ(food->SearchKey().Characters, CharacterBits(upper));
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 2 * 11);

    // A renamed food's key follows its new name.
    TFoodCategories read = ReadFoodCategories(root->TextBytes(), kFileName);
    // Kiwi is the fourth fruit.
    TFoodItem& kiwi = *read[0]->FList[3];
    ASSERT_EQ(kiwi.SearchKey().UpperName, QStringLiteral("KIWI"));
    kiwi.Name = QStringLiteral("Kiwifruit, gold");
    EXPECT_EQ(kiwi.SearchKey().UpperName, QStringLiteral("KIWIFRUIT, GOLD"));
    EXPECT_EQ(kiwi.SearchKey().Characters, CharacterBits(u"KIWIFRUIT, GOLD"));
}
