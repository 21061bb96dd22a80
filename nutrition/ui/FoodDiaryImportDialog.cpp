/*
 * Builds a preview dialog from a parsed diary file and an import plan. It shows a label with the
 * file's name and detected format, a summary composed from the plan's counts, a grid of the days
 * that gain foods with their energy in kcal or kJ, and a grid of the rows that could not be read.
 * Each grid's group box is hidden when it has no rows. The Import button is enabled only when the
 * plan adds at least one food. The constructor only builds widgets and writes nothing to the
 * diary.
 */
#include "FoodDiaryImportDialog.h"

#include "shell/DateText.h"
#include "shell/Units.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/ImportFile.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

const QString TFoodDiaryImportDialog::Title = QStringLiteral("Import a Food Diary");

namespace {

// The Unknown format gives an empty name, which goes into the file label unchanged.
QString FormatTitle(TFoodDiaryFormat format)
{
    switch (format) {
    case TFoodDiaryFormat::Cronometer: return QStringLiteral("Cronometer");
    case TFoodDiaryFormat::MyFitnessPal: return QStringLiteral("MyFitnessPal");
    case TFoodDiaryFormat::Unknown: break;
    }
    return {};
}

// Fills the row from column 0, with one new item per text; the grid takes ownership of each item.
void SetRow(QTableWidget* grid, int row, const QStringList& texts)
{
    for (int c = 0; c < texts.size(); ++c)
        grid->setItem(row, c, new QTableWidgetItem(texts[c]));
}

// Three cases. With Added 0 and AlreadyLogged 5 it reads "All 5 food(s)… nothing to import". With
// both 0 it reads "No row… can be read". With Added 12 over 3 days it gives the "To add" sentence
// plus optional lines for skipped and new foods. The unreadable-rows line is added in every case.
QString Summary(const TFoodDiaryFile& file, const TFoodDiaryImport& plan)
{
    QString summary;
    if (plan.Added == 0) {
        summary = plan.AlreadyLogged > 0
                      ? QStringLiteral("All %1 food(s) of the file are in your diary already: nothing to import.")
                            .arg(plan.AlreadyLogged)
                      : QStringLiteral("No row of the file can be read: nothing to import.");
    } else {
        summary = QStringLiteral("To add: %1 food(s) on %2 day(s), each into the meal of its name.")
                      .arg(plan.Added)
                      .arg(plan.Days.size());
        if (plan.AlreadyLogged > 0)
            summary += QStringLiteral("\n%1 food(s) already in your diary (imported before) are skipped.")
                           .arg(plan.AlreadyLogged);
        if (!plan.NewFoods.empty())
            summary += QStringLiteral("\n%1 food(s) not yet in your food list are added to it as your own foods.")
                           .arg(plan.NewFoods.size());
    }
    if (!file.Problems.empty())
        summary += QStringLiteral("\n%1 row(s) cannot be read and are left out.").arg(file.Problems.size());
    return summary;
}

} // namespace

TFoodDiaryImportDialog::TFoodDiaryImportDialog(const QString& fileName, const TFoodDiaryFile& file,
                                               const TFoodDiaryImport& plan, bool kilojoules, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("foodDiaryImportDialog"));
    setWindowTitle(Title);

    auto* fileLabel = new QLabel(QStringLiteral("File: %1, a %2 export")
                                     .arg(QFileInfo(fileName).fileName(), FormatTitle(file.Format)),
                                 this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    auto* summaryLabel = new QLabel(Summary(file, plan), this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    summaryLabel->setWordWrap(true);

    auto* daysBox = new QGroupBox(QStringLiteral("Days that gain foods"), this);
    daysBox->setObjectName(QStringLiteral("daysBox"));
    // The energy column's unit in the header follows the same kilojoules flag used for the
    // conversion below.
    QTableWidget* days = MakePreviewGrid({QStringLiteral("Day"), QStringLiteral("Foods"),
                               kilojoules ? QStringLiteral("Energy (kJ)") : QStringLiteral("Energy (kcal)"),
                               QStringLiteral("Meals")},
                              "daysGrid", daysBox);
    days->setRowCount(int(plan.Days.size()));
    int row = 0;
    // Days are listed in the order the plan's container yields them, and row counts up separately
    // from them.
    for (const auto& [day, added] : plan.Days) {
        // The plan holds energy in kcal, so it is converted only for kJ display and then rounded
        // by qRound, for example 1234.6 to 1235.
        const double energy = kilojoules ? added.Energy * Units::KJPerKcal : added.Energy;
        SetRow(days, row++,
               {ShortDateText(day), QString::number(added.Foods), QString::number(qRound(energy)),
                added.Meals.join(QStringLiteral(", "))});
        // Right-aligns the Foods and Energy columns; row - 1 is needed because SetRow's call
        // already incremented row.
        for (int c = 1; c <= 2; ++c)
            days->item(row - 1, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    days->resizeColumnsToContents();
    (new QVBoxLayout(daysBox))->addWidget(days);
    daysBox->setVisible(!plan.Days.empty());

    auto* problemsBox = new QGroupBox(QStringLiteral("Rows that cannot be read (not imported)"), this);
    problemsBox->setObjectName(QStringLiteral("problemsBox"));
    QTableWidget* problems =
        MakePreviewGrid({QStringLiteral("Line"), QStringLiteral("Why"), QStringLiteral("Text")}, "problemsGrid", problemsBox);
    problems->setRowCount(int(file.Problems.size()));
    for (int r = 0; r < int(file.Problems.size()); ++r) {
        const TFoodDiaryProblem& p = file.Problems[std::size_t(r)];
        SetRow(problems, r, {QString::number(p.Line), p.Reason, p.Text});
    }
    problems->resizeColumnsToContents();
    (new QVBoxLayout(problemsBox))->addWidget(problems);
    problemsBox->setVisible(!file.Problems.empty());

    const TDialogButtonRow buttons =
        MakeDialogButtonRow(this, QStringLiteral("Import"), "importButton", THelpButton::Without);
    buttons.Accept->setDefault(true);
    // Matches the summary: when it says "nothing to import", Import cannot be pressed and only
    // Cancel remains.
    buttons.Accept->setEnabled(plan.Added > 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addWidget(summaryLabel);
    // The stretch factors 2 and 1 give the days grid twice the spare height of the problems grid.
    layout->addWidget(daysBox, 2);
    layout->addWidget(problemsBox, 1);
    layout->addWidget(buttons.Box);
    resize(760, 540);
}
