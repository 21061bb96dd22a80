/*
 * Draws a fixed 460 by 240 start-up picture in code and lays a progress bar and a message label
 * over its bottom edge. The caller sizes the bar with the number of steps. It then calls Step
 * before each step's work and Finish at the end. Both calls pump the event queue, so the picture
 * repaints while the caller is busy loading.
 */
#include "SplashScreen.h"

#include "Pictograms.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 240;

QPixmap SplashPicture()
{
    QPixmap picture(kWidth, kHeight);
    picture.fill(QColor(0xfb, 0xfa, 0xf5));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, kWidth, 8, QColor(0x3f, 0x8f, 0x5a));
    p.setPen(QColor(0x2a, 0x6b, 0x41));
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
    p.drawPixmap(28, 44, ApplicationIcon().pixmap(112, 112));
    QFont title = QApplication::font();
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(160, 56, kWidth - 170, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brelvane"));
    QFont line = QApplication::font();
    line.setPixelSize(15);
    p.setFont(line);
    p.setPen(QColor(70, 70, 70));
    p.drawText(QRect(162, 108, kWidth - 172, 44), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("A diary for diet, training and body statistics"));
    return picture;
}

} // namespace

TSplashScreen::TSplashScreen(int steps)
    : QSplashScreen(SplashPicture(), Qt::WindowStaysOnTopHint),
      m_progress(new QProgressBar(this)),
      m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("splashScreen"));
    m_progress->setObjectName(QStringLiteral("splashProgress"));
    m_progress->setRange(0, steps);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(28, kHeight - 34, kWidth - 56, 12);
    m_message->setObjectName(QStringLiteral("splashMessage"));
    m_message->setGeometry(28, kHeight - 60, kWidth - 56, 22);
}

void TSplashScreen::Step(const QString& what)
{
    // The first Step only shows its message, because the bar counts finished steps: with 3 steps,
    // the calls Step, Step, Step, Finish give 0, 1, 2, 3.
    if (m_started)
        m_progress->setValue(m_progress->value() + 1);
    m_started = true;
    m_message->setText(what);
    QApplication::processEvents();
}

void TSplashScreen::Finish()
{
    // The bar fills even when fewer Steps were called than the range allows.
    m_progress->setValue(m_progress->maximum());
    m_message->clear();
    QApplication::processEvents();
}
