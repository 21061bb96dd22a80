// Not a test: grabs, offscreen at 800 x 600, the food editor of a packaged product with its
// barcode and the food log screen after a scanned barcode logged the product, for a look at
// their layout.
//   build/tests/nutrition/ui/barcode_screenshots  ->  /tmp/brelvane-shots/barcodes/*.png
#include "FoodLogFixture.h"

#include "nutrition/UserFoods.h"
#include "nutrition/ui/FAddEditFood.h"
#include "nutrition/ui/FFoodLogForm.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// Shows and sizes the widget, then processes pending events so layout and painting happen before
// the grab. A failed PNG save is reported with the shot's name.
void Save(QWidget& widget, const QString& name)
{
    widget.show();
    widget.resize(800, 600);
    QApplication::processEvents();
    const QString folder = QStringLiteral("/tmp/brelvane-shots/barcodes");
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
}

class Screenshots : public FoodLogFixture {};

} // namespace

TEST_F(Screenshots, FoodEditorAndFoodLogAfterAScan)
{
    TUserFood product(QStringLiteral("Oat biscuits (Norwold)"));
    product.Barcode = TBarcode::FromText(u"4006381000123");
    product.Energy = 450;
    product.Proteins = 8;
    product.Fats = 18;
    product.Carbs = 62;
    product.Fiber = 5;
    product.EN[ENSugars] = 20;
    product.EN[ENSaturatedFats] = 7.5;
    product.EN[ENSodium] = 200;
    product.Weights = {{QStringLiteral("serving"), 1, 25}};
    // Placed in the user food category, so the editor opens it as one of the user's own foods.
    product.CategoryID = FoodTree().UserFoodCategoryIndex();
    {
        TFAddEditFood editor(product);
        Save(editor, QStringLiteral("food-editor-barcode"));
        // Rejecting closes the editor without saving. The scope destroys it before the food log
        // screen opens.
        editor.reject();
    }

    // The product is stored in the user food file and also added to the tree already loaded, so
    // the scan below finds it without a reload.
    auto food = std::make_unique<TUserFood>(product);
    OpenUserFoodFile(data);
    SaveUserFood(*food);
    CloseUserFoodFile();
    UserFoodCategory().FList.push_back(std::move(food));
    TFFoodLogForm form(kToday);
    form.show();
    form.resize(800, 600);
    // The form is made the active window so the typed digits and Return reach the search field.
    QApplication::setActiveWindow(&form);
    auto* search = form.findChild<QLineEdit*>(QStringLiteral("searchEdit"));
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("4006381000123"));
    QTest::keyClick(search, Qt::Key_Return);
    Save(form, QStringLiteral("food-log-after-scan"));
    // Queues a No for the prompt raised when the form is rejected, so closing it does not wait for
    // a person.
    prompts.answers = {Prompt::Answer::No};
    form.reject();
}
