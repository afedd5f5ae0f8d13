// Every picture is painted on a pixel grid at its own size, so that it stays crisp at 9 x 9 and
// 16 x 16 instead of being scaled down from a large drawing.
#include "Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

#include <functional>
#include <initializer_list>

namespace {

// Colours are plain values that need no running application, unlike pixmaps, so they may be built
// at program start.
const QColor Ink(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Folder(230, 190, 80);
const QColor FolderDark(170, 125, 30);
const QColor Blue(40, 80, 170);
const QColor Green(30, 150, 50);
const QColor Red(200, 30, 30);

using TPaint = std::function<void(QPainter&)>;

// Painted at its size, and doubled pixel for pixel for a display scaled to 200%, where a smooth
// scaling would blur the grid.
QIcon Paint(int size, const TPaint& paint) {
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels; whatever the picture leaves unpainted must be
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint(p);
    // Painting must have ended before the pixmap is copied into the icon and scaled.
    p.end();
    QIcon icon(pixmap);
    // Without smoothing each pixel becomes a block of 2 x 2, so a 16 x 16 picture gives 32 x 32
    // pixels.
    QPixmap doubled = pixmap.scaled(2 * size, 2 * size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The ratio makes the 32 pixels count as 16 units on the screen; without it the icon would
    // hold a separate picture of twice the size.
    doubled.setDevicePixelRatio(2);
    icon.addPixmap(doubled);
    return icon;
}

// A sheet of paper with a folded corner.
void Sheet(QPainter& p, int x, int y, int w, int h) {
    // The outline runs through x + w and y + h themselves, so the sheet covers one pixel more than
    // w and h each way: at (2, 0) with 11 by 15 it fills columns 2 to 13 and rows 0 to 15.
    const int f = 3;
    QPolygon outline(
        {QPoint(x, y), QPoint(x + w - f, y), QPoint(x + w, y + f), QPoint(x + w, y + h), QPoint(x, y + h)});
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawPolygon(outline);
    // These two lines draw the inner edges of the fold; the slanted edge is already part of the
    // outline.
    p.drawLine(x + w - f, y, x + w - f, y + f);
    p.drawLine(x + w - f, y + f, x + w, y + f);
}

// The lines lie two pixels apart, which leaves a clear row between them. Both ends are painted: x
// 8, y 8, w 4 and 3 rows give columns 8 to 12 on rows 8, 10 and 12.
void Lines(QPainter& p, int x, int y, int w, int rows) {
    p.setPen(QColor(120, 120, 120));
    for (int i = 0; i < rows; ++i)
        p.drawLine(x, y + 2 * i, x + w, y + 2 * i);
}

void FolderShape(QPainter& p, int s) {
    // back with tab, then the open front leaning right
    p.setPen(FolderDark);
    // The back is a darker shade than the front, and is painted first so that the front covers its
    // lower part. For s = 16 the back takes columns 1 to 13 and the front reaches column 15, the
    // last one.
    p.setBrush(Folder.darker(110));
    p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(s - 3, 4), QPoint(s - 3, s - 3),
                            QPoint(1, s - 3)}));
    p.setBrush(Folder);
    p.drawPolygon(QPolygon({QPoint(1, s - 3), QPoint(3, 7), QPoint(s - 1, 7), QPoint(s - 3, s - 3)}));
}

void Floppy(QPainter& p, int s) {
    p.setPen(Ink);
    p.setBrush(Blue);
    // An outlined rectangle is one pixel larger than its width and height, so s - 1 fills all s
    // pixels. The other rectangles painted with a pen in this way count alike.
    p.drawRect(0, 0, s - 1, s - 1);
    p.setBrush(Paper);
    // The margin shrinks with the picture. For s = 16 the inner rectangles start at column 3 and
    // are 9 wide; for s = 9 they start at column 2 and are 4 wide.
    const int m = s >= 16 ? 3 : 2;
    p.drawRect(m, 0, s - 1 - 2 * m, s / 2 - 1);
    p.setBrush(QColor(200, 200, 200));
    // The top is chosen so that the lower edge always falls on row s - 1: 16 - 5 - 1 = 10, and 10
    // + 5 = 15; for s = 9 it is 5 + 3 = 8.
    p.drawRect(m, s - s / 3 - 1, s - 1 - 2 * m, s / 3);
}

void Cross(QPainter& p, int s, int width, const QColor& colour) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
    // The square ends of a thick line reach past its end points, so the margin grows with the
    // width. Size 16 with width 3 runs from 2 to 13, size 9 with width 2 from 1 to 7.
    const int m = width;
    p.drawLine(m - 1, m - 1, s - m, s - m);
    p.drawLine(s - m, m - 1, m - 1, s - m);
}

void Copy16(QPainter& p) {
    Sheet(p, 1, 1, 8, 10);
    // The second sheet is painted over the first, and only this one, lying in front, gets lines of
    // text.
    Sheet(p, 6, 4, 8, 11);
    Lines(p, 8, 8, 4, 3);
}

void Cut16(QPainter& p) {
    // Slanted lines and small circles need smoothing, even on this grid. The two halves mirror
    // each other about x = 8, as 4.5 and 11.5 do.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 1.3));
    p.drawLine(QPointF(4.5, 1), QPointF(10, 10));
    p.drawLine(QPointF(11.5, 1), QPointF(6, 10));
    p.setPen(QPen(Red, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
}

void Paste16(QPainter& p) {
    p.setPen(Ink);
    p.setBrush(FolderDark);
    p.drawRect(1, 2, 11, 13);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 1, 5, 2);
    // The sheet comes last, so that it covers the lower right of the board; it ends on column 15
    // and row 15, the last of the picture.
    Sheet(p, 7, 6, 8, 9);
    Lines(p, 9, 10, 4, 2);
}

void Run16(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Green.darker(140), 1));
    p.setBrush(Green);
    // The tip lies at half the height, y = 8, and the other corners are 6.5 above and below it.
    p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(14, 8), QPointF(3.5, 14.5)}));
}

// A square: the run ends.
void Stop16(QPainter& p) {
    p.setPen(Red.darker(140));
    p.setBrush(Red);
    p.drawRect(3, 3, 10, 10);
}

// Two bars: the run stands still.
void Pause16(QPainter& p) {
    p.setPen(Blue.darker(140));
    p.setBrush(Blue);
    // The bars take columns 3 to 6 and 10 to 13, with three clear columns between them.
    p.drawRect(3, 2, 3, 11);
    p.drawRect(10, 2, 3, 11);
}

// Run's triangle against a bar: one pass, then a stop.
void Step16(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Green.darker(140), 1));
    p.setBrush(Green);
    p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(10, 8), QPointF(1.5, 13.5)}));
    // Smoothing goes off again for the bar, whose straight edges lie on whole pixels. The
    // triangle's tip stops at x = 10, just before the bar at 11.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Blue.darker(140));
    p.setBrush(Blue);
    p.drawRect(11, 2, 3, 11);
}

void Arrow16(QPainter& p, bool back) {
    p.setRenderHint(QPainter::Antialiasing);
    // The arrow is drawn pointing back. For the other direction x becomes 16 - x, so the head's
    // tip moves from 0.5 to 15.5. The translation must come before the scaling, or the mirrored
    // drawing would fall outside the picture.
    if (!back) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(4, 7);
    arc.cubicTo(6, 2, 14, 2, 13.5, 9);
    arc.cubicTo(13, 13, 9, 14, 7, 14);
    p.setPen(QPen(Blue, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // The head is filled without a pen, as the two-pixel pen of the arc would make it larger. It
    // is painted over the start of the arc and hides that end.
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawPolygon(QPolygonF({QPointF(0.5, 6), QPointF(7, 3), QPointF(6.5, 10.5)}));
}

void Copy9(QPainter& p) {
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawRect(0, 0, 5, 6);
    // Painted second, so that it lies in front; it ends on column 8 and row 8, the last of the 9 x
    // 9 grid.
    p.drawRect(3, 2, 5, 6);
}

void Paste9(QPainter& p) {
    p.setPen(Ink);
    p.setBrush(FolderDark);
    p.drawRect(0, 1, 6, 7);
    p.setBrush(Paper);
    p.drawRect(3, 3, 5, 5);
    p.setPen(QColor(200, 200, 200));
    // The clip is a single line on row 0, just above the board, which starts on row 1.
    p.drawLine(2, 0, 4, 0);
}

void Load9(QPainter& p) {
    p.setPen(FolderDark);
    p.setBrush(Folder);
    p.drawRect(0, 2, 8, 6);
    // The tab of the folder: a short line on the row above the body.
    p.drawLine(0, 1, 3, 1);
}

// The clipboard of Paste9 with nothing on it, crossed out.
void EmptyClipboard9(QPainter& p) {
    p.setPen(Ink);
    p.setBrush(FolderDark);
    p.drawRect(0, 1, 6, 7);
    p.setPen(QColor(200, 200, 200));
    p.drawLine(2, 0, 4, 0);
    p.setPen(Red);
    // The cross takes the square from 3 to 8 where Paste9 has its sheet, so the two buttons differ
    // in just that place.
    p.drawLine(3, 3, 8, 8);
    p.drawLine(8, 3, 3, 8);
}

// A tick: the pattern checks out, or the button that asks whether it does.
void Tick9(QPainter& p) {
    p.setPen(Green.darker(120));
    // The same tick is drawn twice, one row lower the second time, which makes it two pixels
    // thick; its lowest point is then row 8, the last one.
    for (int thickness = 0; thickness < 2; ++thickness) {
        p.drawLine(0, 4 + thickness, 3, 7 + thickness);
        p.drawLine(3, 7 + thickness, 8, 2 + thickness);
    }
}

// Stacked squares: the solid one is the item the button acts on.
void Stack9(QPainter& p, bool front) {
    p.setPen(Ink);
    // The squares overlap from 3 to 5 in both directions, and the one painted last covers the
    // other there. With front the blue square comes last and lies on top; without it the blue
    // square comes first and the paper one covers its corner.
    const QRect back(0, 0, 5, 5), near(3, 3, 5, 5);
    p.setBrush(front ? Paper : Blue);
    p.drawRect(front ? back : near);
    p.setBrush(front ? Blue : Paper);
    p.drawRect(front ? near : back);
}

// A picture given pixel by pixel, one string per row: '#' ink, '+' paper, 'o' the colour given,
// '.' clear.
void Pixels(QPainter& p, std::initializer_list<const char*> rows, const QColor& colour) {
    int y = 0;
    for (const char* row : rows) {
        // A row ends at its string's closing zero, so rows may be shorter than the picture, and
        // rows left out at the bottom stay clear.
        for (int x = 0; row[x]; ++x) {
            if (row[x] == '.') continue;
            // Any character other than '#', '+' and '.' takes the colour given, not just 'o'.
            p.setPen(row[x] == '#' ? Ink : row[x] == '+' ? Paper : colour);
            p.drawPoint(x, y);
        }
        ++y;
    }
}

void Lock9(QPainter& p) {
    Pixels(p,
           {"...###...", //
            "..#...#..", //
            "..#...#..", //
            ".#######.", //
            ".#ooooo#.", //
            ".#oo#oo#.", //
            ".#oo#oo#.", //
            ".#ooooo#.", //
            ".#######."},
           Folder);
}

// A plus or a minus, dark edged, with a light line inside.
void Sign9(QPainter& p, bool plus, const QColor& colour) {
    p.setPen(colour.darker(160));
    p.setBrush(colour);
    // The minus is the crossbar of the plus alone: both cover columns 1 to 7 and rows 3 to 5, so
    // the two signs line up side by side.
    if (plus)
        p.drawPolygon(
            QPolygon({QPoint(3, 1), QPoint(5, 1), QPoint(5, 3), QPoint(7, 3), QPoint(7, 5), QPoint(5, 5),
                      QPoint(5, 7), QPoint(3, 7), QPoint(3, 5), QPoint(1, 5), QPoint(1, 3), QPoint(3, 3)}));
    else
        p.drawRect(1, 3, 6, 2);
}

// There is no 'o' in these rows, so the colour passed has no effect; Italic9 is the same. The
// picture has eight rows, and the ninth stays clear.
void Bold9(QPainter& p) {
    Pixels(p,
           {"######...", //
            ".##..##..", //
            ".##..##..", //
            ".#####...", //
            ".##...##.", //
            ".##...##.", //
            ".##...##.", //
            "#######.."},
           Ink);
}

void Italic9(QPainter& p) {
    Pixels(p,
           {"....####.", //
            ".....##..", //
            ".....##..", //
            "....##...", //
            "....##...", //
            "...##....", //
            "...##....", //
            "..##.....", //
            ".####...."},
           Ink);
}

// The letter is in ink and only the line under it is in colour, with a clear row between them.
void Underline9(QPainter& p) {
    Pixels(p,
           {".##...##.", //
            ".##...##.", //
            ".##...##.", //
            ".##...##.", //
            ".##...##.", //
            "..#####..", //
            ".........", //
            "ooooooooo"},
           Blue);
}

// An arrow that moves a row up or down.
void RowArrow9(QPainter& p, bool up) {
    // The rows hold the arrow that points down. For up the y axis is turned over before they are
    // painted, so one drawing serves both directions.
    if (up) {
        p.translate(0, 9);
        p.scale(1, -1);
    }
    Pixels(p,
           {"...ooo...", //
            "...ooo...", //
            "...ooo...", //
            "...ooo...", //
            "ooooooooo", //
            ".ooooooo.", //
            "..ooooo..", //
            "...ooo...", //
            "....o...."},
           Blue);
}

// A globe: every occurrence, all over the text.
void Globe9(QPainter& p) {
    // The paper pixels form the lines on the blue ball; the ink ones are its rim.
    Pixels(p,
           {"..#####..", //
            ".#oo+oo#.", //
            "#oo+o+oo#", //
            "#o+ooo+o#", //
            "#+++++++#", //
            "#o+ooo+o#", //
            "#oo+o+oo#", //
            ".#oo+oo#.", //
            "..#####.."},
           Blue);
}

// A capital and a small letter: letter case.
void LetterCase9(QPainter& p) {
    // The capital is in ink and the small letter in colour, so that they stay apart at this size.
    Pixels(p,
           {".##......", //
            "#..#.....", //
            "#..#.....", //
            "#..#..oo.", //
            "####....o", //
            "#..#..ooo", //
            "#..#.o..o", //
            "#..#..ooo"},
           Blue);
}

// Bars from the longest to the shortest: the largest first.
void Descending9(QPainter& p) {
    // The bars are 9, 7, 5, 3 and 1 pixels long, with a clear row after each but the last.
    Pixels(p,
           {"ooooooooo", //
            ".........", //
            "ooooooo..", //
            ".........", //
            "ooooo....", //
            ".........", //
            "ooo......", //
            ".........", //
            "o........"},
           Blue);
}

// A one and a two: keys compare as numbers.
void Numeric9(QPainter& p) {
    Pixels(p,
           {".........", //
            "..#..ooo.", //
            ".##.o...o", //
            "..#.....o", //
            "..#....o.", //
            "..#...o..", //
            "..#..o...", //
            ".###.oooo", //
            "........."},
           Blue);
}

} // namespace

// Nothing is kept between calls: each one paints the picture anew. Pixmaps need a running
// QGuiApplication, so this must not be called before there is one.
QIcon Picture16(TPicture16 picture) {
    using P = TPicture16;
    // There is no default case, so a compiler can warn when a new picture is added to the enum but
    // not here.
    switch (picture) {
    case P::None: return QIcon();
    case P::NewSheet: return Paint(16, [](QPainter& p) { Sheet(p, 2, 0, 11, 15); });
    case P::Copy: return Paint(16, Copy16);
    case P::Cut: return Paint(16, Cut16);
    case P::Delete: return Paint(16, [](QPainter& p) { Cross(p, 16, 3, Red); });
    case P::Run: return Paint(16, Run16);
    case P::Stop: return Paint(16, Stop16);
    case P::Open: return Paint(16, [](QPainter& p) { FolderShape(p, 16); });
    case P::Paste: return Paint(16, Paste16);
    case P::Redo: return Paint(16, [](QPainter& p) { Arrow16(p, false); });
    case P::Save: return Paint(16, [](QPainter& p) { Floppy(p, 16); });
    case P::Undo: return Paint(16, [](QPainter& p) { Arrow16(p, true); });
    case P::Pause: return Paint(16, Pause16);
    case P::Step: return Paint(16, Step16);
    }
    // Reached only with a value that is none of the enum's names; the caller then gets a null
    // icon.
    return QIcon();
}

QIcon Picture9(TPicture9 picture) {
    using P = TPicture9;
    switch (picture) {
    // The same Cross as Picture16 uses for Delete, but thinner and in ink instead of red.
    case P::Close: return Paint(9, [](QPainter& p) { Cross(p, 9, 2, Ink); });
    case P::BringToFront: return Paint(9, [](QPainter& p) { Stack9(p, true); });
    case P::SendToBack: return Paint(9, [](QPainter& p) { Stack9(p, false); });
    case P::Save: return Paint(9, [](QPainter& p) { Floppy(p, 9); });
    case P::Copy: return Paint(9, Copy9);
    case P::Paste: return Paint(9, Paste9);
    case P::EmptyClipboard: return Paint(9, EmptyClipboard9);
    case P::Check: return Paint(9, Tick9);
    case P::Lock: return Paint(9, Lock9);
    case P::Add: return Paint(9, [](QPainter& p) { Sign9(p, true, Green); });
    case P::Remove: return Paint(9, [](QPainter& p) { Sign9(p, false, Red); });
    case P::Load: return Paint(9, Load9);
    case P::Underline: return Paint(9, Underline9);
    case P::Italic: return Paint(9, Italic9);
    case P::Bold: return Paint(9, Bold9);
    case P::RowDown: return Paint(9, [](QPainter& p) { RowArrow9(p, false); });
    case P::RowUp: return Paint(9, [](QPainter& p) { RowArrow9(p, true); });
    case P::Global: return Paint(9, Globe9);
    case P::LetterCase: return Paint(9, LetterCase9);
    case P::Descending: return Paint(9, Descending9);
    case P::Numeric: return Paint(9, Numeric9);
    }
    return QIcon();
}

namespace {

// Two item panels joined by a red cord, as on the workspace.
void PaintApp(QPainter& p, int s) {
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a square of 64 units and scaled to the size asked for: at s = 16
    // the factor is 0.25, and the cord's pen of 5 becomes 1.25 pixels wide.
    p.scale(s / 64.0, s / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 110, 165));
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
    // The cord starts inside the first panel and ends inside the second. It is painted before
    // them, so that they hide its ends.
    QPainterPath cord;
    cord.moveTo(22, 22);
    cord.cubicTo(30, 58, 36, 58, 44, 42);
    p.setPen(QPen(QColor(230, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cord);
    for (const QRectF& r : {QRectF(6, 8, 24, 18), QRectF(34, 30, 24, 18)}) {
        // The pen is set again for each panel, because the strip along the panel's top edge is
        // painted without one.
        p.setPen(QPen(QColor(30, 30, 30), 1.5));
        p.setBrush(QColor(236, 233, 216));
        p.drawRect(r);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 36, 106));
        p.drawRect(QRectF(r.left(), r.top(), r.width(), 5));
    }
}

} // namespace

QIcon AppIcon() {
    QIcon icon;
    // Each size is painted from the shapes themselves, not scaled from another pixmap, so the
    // edges are smoothed for the size at hand.
    for (int s : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(s, s);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        PaintApp(p, s);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
