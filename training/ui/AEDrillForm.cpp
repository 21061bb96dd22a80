/*
 * Builds the exercise editor around an exercise the caller owns, and leaves that exercise
 * untouched until OK. The constructor fills each widget from the exercise, and CopyFieldsTo reads
 * the widgets back. Preview writes them into a throwaway copy. accept runs its checks, then writes
 * them into the real exercise and saves it. The seven classification fields come from two parallel
 * tables indexed by field number, so field i, its classification ID and its selector button always
 * line up.
 */
#include "AEDrillForm.h"

#include "DrillListPanel.h"
#include "Selector.h"

#include "training/DrillDB.h"
#include "training/DrillPreview.h"

#include "shell/ui/ReportForm.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Object names of the seven classification fields, in the same order as kFieldClass and
// m_classFields. Each selector button takes this name with "Edit" replaced by "Selector", so
// "musclesEdit" gives "musclesSelector".
const char* const kFieldNames[7] = {"musclesEdit", "equipmentEdit", "movementEdit", "user1Edit",
                                    "user2Edit",   "user3Edit",     "user4Edit"};
// The classification behind each field, in field order.
constexpr qint32 kFieldClass[7] = {kClassMuscles, kClassEquipment, kClassMovement, 14, 15, 16, 17};

// Reading and writing a field both go through the exercise's string for that field's
// classification; field must be 0..6.
QString* FieldValue(TDrill& d, int field) { return d.ClassValue(kFieldClass[field]); }

// When no classification has that ID, the label falls back to the default name, so it always gets
// text.
QString ClassName(qint32 cid)
{
    const TDClass* c = FindDClass(cid);
    return c ? c->Name : DefaultDClassName(cid);
}

} // namespace

TAEDrillForm::TAEDrillForm(TDrill& drill, QWidget* parent)
    : TFieldEditorDialog(parent), m_drill(drill), m_name(new QLineEdit(drill.Name, this)),
      m_shortName(new QLineEdit(drill.ShorterName, this)), m_measure(new QButtonGroup(this)),
      m_unilateral(new QCheckBox(QStringLiteral("Unilateral (executed with one hand/leg/side at a time)"), this)),
      m_instructions(new QPlainTextEdit(drill.Instructions, this)), m_image(new QLineEdit(drill.URLImage, this))
{
    setWindowTitle(QStringLiteral("Exercise Editor..."));
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_shortName->setObjectName(QStringLiteral("shortNameEdit"));
    m_unilateral->setObjectName(QStringLiteral("unilateralCheck"));
    m_unilateral->setChecked(drill.Lat == tlUnilateral);
    m_instructions->setObjectName(QStringLiteral("instructionsEdit"));
    m_image->setObjectName(QStringLiteral("imageEdit"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Exercise Name"), this), 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Shorter Name"), this), 1, 0);
    fields->addWidget(m_shortName, 1, 1);
    const QString captions[3] = {QStringLiteral("Target Muscles"), QStringLiteral("Equipment"),
                                 QStringLiteral("Movement Type")};
    // Rows start at 2 + i, below the two name rows. Only the first three fields get fixed
    // captions; the four user-defined labels are kept so RefreshLabels can rename them.
    for (int i = 0; i < 7; ++i) {
        m_classFields[i] = new QLineEdit(*FieldValue(drill, i), this);
        m_classFields[i]->setObjectName(QString::fromLatin1(kFieldNames[i]));
        auto* label = new QLabel(i < 3 ? captions[i] : QString(), this);
        if (i >= 3)
            m_userLabels[i - 3] = label;
        auto* button = new QPushButton(QStringLiteral("<.."), this);
        button->setObjectName(QString::fromLatin1(kFieldNames[i]).replace(QStringLiteral("Edit"), QStringLiteral("Selector")));
        button->setAutoDefault(false);
        button->setMaximumWidth(36);
        // The lambda captures i by value, so each button opens the selector of its own field.
        connect(button, &QPushButton::clicked, this, [this, i] { OpenSelector(i); });
        fields->addWidget(label, 2 + i, 0);
        fields->addWidget(m_classFields[i], 2 + i, 1);
        fields->addWidget(button, 2 + i, 2);
    }
    RefreshLabels();

    auto* measure = new QGroupBox(QStringLiteral("    How to measure this exercise?     "), this);
    auto* measureLayout = new QVBoxLayout(measure);
    const QString items[5] = {QStringLiteral("Weight               (bench press; weighted pullups...)"),
                              QStringLiteral("Reps(no weight)  (non-weighted pullups, pushups...)"),
                              QStringLiteral("Time                  (holding a bridge for time...)"),
                              QStringLiteral("Distance/Time     (jogging, running...) "),
                              QStringLiteral("Distance             (long jump, high jump, throws...)")};
    // Radio IDs run 1..5 and match DrillTDM values, so checkedId converts straight back to a TDM.
    // An exercise whose DrillTDM is outside 1..5 starts with no radio checked, and accept refuses
    // it until one is chosen.
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(items[i], measure);
        radio->setObjectName(QStringLiteral("measure%1").arg(i + 1));
        radio->setChecked(drill.DrillTDM == i + 1);
        m_measure->addButton(radio, i + 1);
        measureLayout->addWidget(radio);
    }
    measureLayout->addWidget(m_unilateral);

    auto* image = new QHBoxLayout;
    auto* imageButton = new QPushButton(QStringLiteral("..."), this);
    imageButton->setObjectName(QStringLiteral("imageButton"));
    imageButton->setAutoDefault(false);
    image->addWidget(m_image, 1);
    image->addWidget(imageButton);
    connect(imageButton, &QPushButton::clicked, this, &TAEDrillForm::ChooseImage);

    auto* preview = new QPushButton(QStringLiteral("Preview..."), this);
    preview->setObjectName(QStringLiteral("previewButton"));
    preview->setAutoDefault(false);
    connect(preview, &QPushButton::clicked, this, &TAEDrillForm::Preview);

    const TDialogButtonRow row = MakeOkCancelRow(this, THelpButton::Without);
    row.Box->addButton(preview, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(measure);
    layout->addWidget(new QLabel(QStringLiteral("Execution Instructions"), this));
    layout->addWidget(m_instructions, 1);
    layout->addWidget(new QLabel(QStringLiteral("Associate exercise with external image:"), this));
    layout->addLayout(image);
    layout->addWidget(row.Box);
    connect(m_name, &QLineEdit::editingFinished, this, &TAEDrillForm::NameLeft);
    KeepFieldsAsStart();
}

void TAEDrillForm::RefreshLabels()
{
    // The four user-defined labels follow classifications 14..17 in field order, after the three
    // fixed fields.
    for (int i = 0; i < 4; ++i)
        m_userLabels[i]->setText(ClassName(14 + i));
}

void TAEDrillForm::NameLeft()
{
    // Does nothing while the dialog is hidden or when the trimmed name has text. Otherwise it
    // warns and puts focus back on the empty name.
    if (!isVisible() || !m_name->text().trimmed().isEmpty())
        return;
    Prompt::Warning(this, QStringLiteral("Please, enter a name for the exercise"));
    m_name->setFocus();
}

void TAEDrillForm::OpenSelector(int field)
{
    // A field whose classification can't be found has no selector, and the click does nothing.
    TDClass* dclass = FindDClass(kFieldClass[field]);
    if (!dclass)
        return;
    TSelector selector(*dclass, this);
    // A cancel or an empty result keeps the field's text; the labels are refreshed either way.
    if (selector.exec() == QDialog::Accepted && !selector.Result().isEmpty())
        m_classFields[field]->setText(selector.Result());
    RefreshLabels();
}

void TAEDrillForm::ChooseImage()
{
    const QString file = Prompt::OpenFileName(this, QStringLiteral("Assign image to an exercise"), QString(),
                                              QStringLiteral("Images (*.gif *.bmp *.jpg *.jpeg *.png);;All Files (*)"));
    // A cancelled file dialog returns an empty name, which keeps the current image path.
    if (!file.isEmpty())
        m_image->setText(file);
}

void TAEDrillForm::CopyFieldsTo(TDrill& drill) const
{
    drill.Name = m_name->text().trimmed();
    drill.ShorterName = m_shortName->text().trimmed();
    for (int i = 0; i < 7; ++i)
        *FieldValue(drill, i) = i < 2 ? m_classFields[i]->text().trimmed() : m_classFields[i]->text();
    drill.URLImage = m_image->text();
    drill.Instructions = m_instructions->toPlainText();
    // checkedId is -1 when no radio is checked, which maps to tdmNone; otherwise the radio ID is
    // the TDM value.
    drill.DrillTDM = m_measure->checkedId() > 0 ? TDM(m_measure->checkedId()) : tdmNone;
    drill.Lat = m_unilateral->isChecked() ? tlUnilateral : tlBilateral;
}

void TAEDrillForm::Preview()
{
    // Preview fills a copy, so the edited exercise changes only when OK succeeds.
    TDrill shown(m_drill);
    CopyFieldsTo(shown);
    TMyReport report = DrillPreviewReport(shown, false);
    ShowReport(report, this);
}

void TAEDrillForm::accept()
{
    // Checks run in this order: name, measurement, duplicate name. The first one that fails warns,
    // focuses its field and keeps the dialog open, with m_drill still unchanged.
    if (m_name->text().trimmed().isEmpty()) {
        Prompt::Warning(this, QStringLiteral("Please, enter a name for the exercise"));
        m_name->setFocus();
        return;
    }
    if (m_measure->checkedId() <= 0) {
        Prompt::Warning(this, QStringLiteral("Please, classify the exercise according to how it is measured"));
        // Button 1 is the Weight choice, the first radio in the group.
        m_measure->button(1)->setFocus();
        return;
    }
    // The name typed is looked up together with the exercise's own ID.
    if (DrillNameExists(m_name->text(), m_drill.DID)) {
        Prompt::Warning(this, QStringLiteral("This exercise has been already added to the dictionary!"));
        m_name->setFocus();
        return;
    }
    // The fields are copied in and saved before QDialog::accept, so the exercise is already saved
    // when exec returns Accepted.
    CopyFieldsTo(m_drill);
    SaveDrill(m_drill);
    QDialog::accept();
}
