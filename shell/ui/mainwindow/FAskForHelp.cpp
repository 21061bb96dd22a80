/*
 * Builds two small dialogs, the question screen and the about screen, that share one fixed-size
 * layout: the application picture on the left, a column of text lines beside it and a single OK
 * button below. Each constructor fills its own column of labels, then hands it to
 * LayOutBesidePicture, which places the column beside the picture and sets the dialog's layout.
 */
#include "FAskForHelp.h"

#include "FErrorScreen.h"
#include "Pictograms.h"
#include "shell/ResStrings.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDialogButtonBox* OkButton(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    // OK is the dialog's one button; as the default it answers Enter, and accepted is routed to
    // the dialog's accept.
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    return buttons;
}

QLabel* Picture(QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(ApplicationIcon().pixmap(96, 96));
    picture->setAlignment(Qt::AlignTop);
    return picture;
}

// The program's picture on the left, the lines beside it, "OK" below; the size fits the text.
void LayOutBesidePicture(QDialog* dialog, QVBoxLayout* lines)
{
    // The stretch after the lines keeps them at the top when the 96-pixel picture is taller than
    // the text.
    lines->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(Picture(dialog));
    body->addSpacing(12);
    body->addLayout(lines);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(body);
    layout->addWidget(OkButton(dialog));
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized and grows
    // only with its text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace

TFAskForHelp::TFAskForHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("askForHelpForm"));
    setWindowTitle(QStringLiteral("Ask us a question."));
    auto* lines = new QVBoxLayout;
    for (const QString& text :
         {QStringLiteral("1. Read the frequently asked questions FAQ menu "),
          QStringLiteral("2. Click the Help button or press the F1 key in a screen"),
          QStringLiteral("3. E-mail your question to ") + kSupportAddress}) {
        auto* line = new QLabel(text, this);
        // Selectable text lets the user copy the support address and the other lines.
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(line);
    }
    LayOutBesidePicture(this, lines);
}

TFAbout::TFAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutForm"));
    setWindowTitle(QStringLiteral("About Brelvane"));
    auto* name = new QLabel(QStringLiteral("Brelvane"), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // Scaled from the label's own font, 1.6 times its point size, so the name grows with the
    // system font.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    name->setFont(nameFont);
    auto* version = new QLabel(QStringLiteral("Version: ") + GetResString(10), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    auto* lines = new QVBoxLayout;
    lines->addWidget(name);
    lines->addWidget(version);
    lines->addWidget(new QLabel(QStringLiteral("A diary for diet, training and body statistics."), this));
    LayOutBesidePicture(this, lines);
}
