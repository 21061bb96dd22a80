/*
 * Draws the program's pictograms and its application icon with QPainter. Each drawing function
 * paints on a 32 x 32 canvas; Picture scales that canvas onto a transparent pixmap of the
 * requested side, and IconOf gathers six sizes into one QIcon. PictogramIcon picks the drawing
 * through Draw's switch, ActionIcon maps action names to pictograms, and DayMarkerIcons fixes the
 * order in which the calendar indexes its marker icons.
 */
#include "Pictograms.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every pictogram is drawn on a 32 x 32 canvas and scaled for the smaller sizes.
constexpr int kCanvas = 32;

// The outline colour most pictograms share.
const QColor kInk(60, 60, 60);

// Round caps and joins keep thin strokes from looking jagged once the 32-pixel drawing is scaled
// down to 16.
QPen Stroke(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawFood(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(250, 250, 250));
    // A plate of two circles with a fork at the left edge: its handle at x 3 has a short tine on
    // either side, at 1.5 and 4.5.
    p.drawEllipse(QRectF(7, 6, 22, 22));
    p.setBrush(QColor(214, 92, 60));
    p.drawEllipse(QRectF(12, 11, 12, 12));
    p.setPen(Stroke(kInk, 2));
    p.drawLine(QPointF(3, 5), QPointF(3, 28));
    p.drawLine(QPointF(1.5, 5), QPointF(1.5, 11));
    p.drawLine(QPointF(4.5, 5), QPointF(4.5, 11));
}

void DrawRecipes(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(176, 58, 46));
    p.drawRoundedRect(QRectF(6, 3, 21, 26), 2, 2);
    p.setBrush(QColor(240, 230, 210));
    p.drawRect(QRectF(10, 7, 14, 18));
    p.setPen(Stroke(kInk, 1));
    // Three text lines at y 11, 16 and 21.
    for (int y = 11; y <= 21; y += 5)
        p.drawLine(QPointF(12, y), QPointF(22, y));
}

void DrawDumbbell(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(70, 70, 80));
    // The bar is drawn first so the plates cover its ends: outer plates at x 3 and 24, inner
    // collars at 8 and 21.
    p.drawLine(QPointF(6, 16), QPointF(26, 16));
    p.drawRoundedRect(QRectF(3, 8, 5, 16), 1.5, 1.5);
    p.drawRoundedRect(QRectF(24, 8, 5, 16), 1.5, 1.5);
    p.drawRoundedRect(QRectF(8, 11, 3, 10), 1, 1);
    p.drawRoundedRect(QRectF(21, 11, 3, 10), 1, 1);
}

void DrawStopwatch(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(66, 133, 200));
    // The crown button sits on the dial's top edge at y 6 and is drawn first, so the dial's
    // outline lies over it.
    p.drawRect(QRectF(13.5, 2, 5, 4));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QRectF(5, 6, 22, 22));
    p.setPen(Stroke(QColor(66, 133, 200), 2.5));
    // Two hands from the dial's centre at (16, 17): one straight up, one down to the right.
    p.drawLine(QPointF(16, 17), QPointF(16, 10));
    p.drawLine(QPointF(16, 17), QPointF(21, 20));
}

void DrawTrophy(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(232, 181, 40));
    QPainterPath cup;
    cup.moveTo(8, 4);
    cup.lineTo(24, 4);
    // Two cubic curves close the cup at (16, 19), where the stem starts.
    cup.cubicTo(24, 14, 20, 19, 16, 19);
    cup.cubicTo(12, 19, 8, 14, 8, 4);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree: the left handle starts at the top and sweeps 180
    // degrees anticlockwise round the left side; the right one starts at the bottom and sweeps
    // round the right.
    p.drawArc(QRectF(3, 6, 7, 8), 90 * 16, 180 * 16);
    p.drawArc(QRectF(22, 6, 7, 8), -90 * 16, 180 * 16);
    p.setBrush(QColor(232, 181, 40));
    p.drawRect(QRectF(14.5, 19, 3, 5));
    p.drawRoundedRect(QRectF(10, 24, 12, 4), 1, 1);
}

void DrawTarget(QPainter& p)
{
    const QColor rings[] = {QColor(200, 50, 50), QColor(250, 250, 250), QColor(200, 50, 50)};
    p.setPen(Stroke(kInk, 1));
    for (int i = 0; i < 3; ++i) {
        // Insets 3, 7.5 and 12 give diameters 26, 17 and 8, painted largest first so each ring
        // covers the middle of the one before.
        const double inset = 3 + i * 4.5;
        p.setBrush(rings[i]);
        p.drawEllipse(QRectF(inset, inset, kCanvas - 2 * inset, kCanvas - 2 * inset));
    }
}

void DrawScale(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(90, 160, 110));
    p.drawRoundedRect(QRectF(3, 5, 26, 23), 5, 5);
    p.setBrush(QColor(250, 250, 250));
    // A chord from 20 to 160 degrees gives the dial its flat lower edge.
    p.drawChord(QRectF(8, 9, 16, 16), 20 * 16, 140 * 16);
    p.setPen(Stroke(QColor(200, 50, 50), 2));
    p.drawLine(QPointF(16, 17), QPointF(19, 11.5));
}

void DrawTape(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(240, 200, 50));
    p.drawEllipse(QRectF(2, 6, 18, 18));
    // The tape leaves the case at its lower right as a strip reaching x 30, drawn over the case.
    p.drawRect(QRectF(11, 18, 19, 6));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QRectF(8, 12, 6, 6));
    p.setPen(Stroke(kInk, 1));
    // Ticks at x 15, 18, 21, 24 and 27; odd positions reach y 21 and even ones y 20, so 15, 21 and
    // 27 are the longer ticks.
    for (int x = 15; x <= 28; x += 3)
        p.drawLine(QPointF(x, 18), QPointF(x, x % 2 ? 21 : 20));
}

void DrawFlag(QPainter& p)
{
    p.setPen(Stroke(kInk, 2));
    // Pole first, then three coloured fields: two halves side by side on top and a full-width one
    // beneath.
    p.drawLine(QPointF(7, 3), QPointF(7, 29));
    p.setPen(Stroke(kInk, 1));
    p.setBrush(QColor(66, 133, 200));
    p.drawRect(QRectF(8, 4, 9, 7));
    p.setBrush(QColor(230, 120, 40));
    p.drawRect(QRectF(17, 4, 9, 7));
    p.setBrush(QColor(90, 160, 110));
    p.drawRect(QRectF(8, 11, 18, 7));
}

void DrawGraph(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(3, 4, 26, 24));
    p.setPen(Stroke(QColor(66, 133, 200), 2.5));
    const QPointF line[] = {{6, 23}, {12, 16}, {17, 19}, {25, 8}};
    p.drawPolyline(line, 4);
}

void DrawReport(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(250, 250, 250));
    QPainterPath page;
    // A page whose top-right corner is cut from (20, 3) to (26, 9).
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(Stroke(QColor(66, 133, 200), 1.5));
    // Four lines at y 12, 16, 20 and 24.
    for (int y = 12; y <= 24; y += 4)
        p.drawLine(QPointF(10, y), QPointF(23, y));
}

void DrawPerson(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(66, 133, 200));
    p.drawEllipse(QRectF(10, 3, 12, 12));
    QPainterPath body;
    body.moveTo(4, 29);
    // The shoulders are two cubic curves meeting at (16, 16), just under the head, which ends at y
    // 15.
    body.cubicTo(4, 19, 10, 16, 16, 16);
    body.cubicTo(22, 16, 28, 19, 28, 29);
    body.closeSubpath();
    p.drawPath(body);
}

void DrawExchange(QPainter& p)
{
    p.setPen(Stroke(QColor(90, 160, 110), 3));
    // Two arrows, each with one barb: one pointing right at y 11, the other pointing left at y 22.
    p.drawLine(QPointF(5, 11), QPointF(25, 11));
    p.drawLine(QPointF(19, 5), QPointF(25, 11));
    p.setPen(Stroke(QColor(66, 133, 200), 3));
    p.drawLine(QPointF(27, 22), QPointF(7, 22));
    p.drawLine(QPointF(13, 28), QPointF(7, 22));
}

void DrawHelp(QPainter& p)
{
    p.setPen(Stroke(kInk, 1.5));
    p.setBrush(QColor(66, 133, 200));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QFont font = p.font();
    // The size is set in canvas units, so the scale Picture applies shrinks the mark along with
    // the rest of the drawing.
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void Draw(QPainter& p, TPictogram pictogram)
{
    // A value with no case draws nothing, and its pixmap stays transparent.
    switch (pictogram) {
    case TPictogram::Food: DrawFood(p); break;
    case TPictogram::Recipes: DrawRecipes(p); break;
    case TPictogram::Training: DrawDumbbell(p); break;
    case TPictogram::Activity: DrawStopwatch(p); break;
    case TPictogram::Records: DrawTrophy(p); break;
    case TPictogram::Goal: DrawTarget(p); break;
    case TPictogram::Scale: DrawScale(p); break;
    case TPictogram::Tape: DrawTape(p); break;
    case TPictogram::Phases: DrawFlag(p); break;
    case TPictogram::Graphs: DrawGraph(p); break;
    case TPictogram::Reports: DrawReport(p); break;
    case TPictogram::Person: DrawPerson(p); break;
    case TPictogram::Exchange: DrawExchange(p); break;
    case TPictogram::Help: DrawHelp(p); break;
    }
}

template <class Painter>
QPixmap Picture(int side, Painter paint)
{
    QPixmap pixmap(side, side);
    // Filled first, since a new QPixmap's contents are undefined.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 32-unit canvas onto the side: 0.5 for 16 pixels, 3 for 96.
    p.scale(double(side) / kCanvas, double(side) / kCanvas);
    paint(p);
    return pixmap;
}

QIcon IconOf(auto paint)
{
    QIcon icon;
    // Every call paints all six sizes, so a 32-pixel tool bar or a 96-pixel picture gets an exact
    // pixmap instead of a rescaled one.
    for (int side : {16, 24, 32, 48, 96, 128})
        icon.addPixmap(Picture(side, paint));
    return icon;
}

void DrawApplication(QPainter& p)
{
    // The design of brelvane.svg, on this 32-pixel canvas (the SVG's 256 / 8).
    QLinearGradient tile(0, 1, 0, 31);
    // The gradient runs down the tile from its top edge at y 1 to its bottom at y 31.
    tile.setColorAt(0, QColor(0x3f, 0x8f, 0x5a));
    tile.setColorAt(1, QColor(0x2a, 0x6b, 0x41));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5.5, 5.5);
    p.setBrush(QColor(0xfb, 0xfa, 0xf5));
    p.drawRoundedRect(QRectF(7.25, 5.5, 17.5, 21.5), 1.5, 1.5);
    p.setBrush(QColor(0xe2, 0xdc, 0xcb));
    // A narrow strip over the page's left edge, drawn after the page so it lies on top.
    p.drawRoundedRect(QRectF(7.25, 5.5, 2.75, 21.5), 1, 1);
    p.setPen(Stroke(QColor(0xd9, 0x82, 0x2b), 1.25));
    const QPointF line[] = {{11.5, 21.25}, {14.5, 18.75}, {17.25, 19.75}, {20, 15.5}, {23, 13.75}};
    p.drawPolyline(line, 5);
    QPainterPath leaf;
    leaf.moveTo(13, 12);
    leaf.cubicTo(13, 8.75, 16.25, 7.25, 19.5, 7.75);
    leaf.cubicTo(19.5, 11, 16.5, 12.75, 13, 12);
    // The pen is turned off again so the leaf is filled with no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3f, 0x8f, 0x5a));
    p.drawPath(leaf);
}

} // namespace

QIcon PictogramIcon(TPictogram pictogram)
{
    // The enum is captured by value, so each of the six sizes redraws the same pictogram.
    return IconOf([pictogram](QPainter& p) { Draw(p, pictogram); });
}

QIcon ActionIcon(const QString& actionName)
{
    struct Entry {
        const char* Action;
        TPictogram Picture;
    };
    // Only these fourteen names have pictograms; any other name falls through to an empty QIcon.
    static constexpr Entry kPictures[] = {
        {"FoodLog", TPictogram::Food},           {"RecipeAction", TPictogram::Recipes},
        {"TrainAction", TPictogram::Training},   {"PALogs", TPictogram::Activity},
        {"PRAction", TPictogram::Records},       {"BWGoalsAction", TPictogram::Goal},
        {"WeightLogAction", TPictogram::Scale},  {"MeasuremAction", TPictogram::Tape},
        {"FitnessPhasesAction", TPictogram::Phases}, {"BuiltInGraphsAction", TPictogram::Graphs},
        {"ReportsAction", TPictogram::Reports},  {"PIAction", TPictogram::Person},
        {"IEAction", TPictogram::Exchange},      {"AskQuest", TPictogram::Help},
    };
    for (const Entry& entry : kPictures) {
        if (actionName == QLatin1StringView(entry.Action))
            return PictogramIcon(entry.Picture);
    }
    return {};
}

QList<QIcon> DayMarkerIcons()
{
    // The list order fixes each icon's index: 0 scale, 1 tape, 2 training, 3 activity.
    return {PictogramIcon(TPictogram::Scale), PictogramIcon(TPictogram::Tape), PictogramIcon(TPictogram::Training),
            PictogramIcon(TPictogram::Activity)};
}

// Built anew on every call, which paints all six sizes again.
QIcon ApplicationIcon() { return IconOf(DrawApplication); }
