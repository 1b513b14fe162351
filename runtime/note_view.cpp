#include "runtime/note_view.h"

#include <algorithm>
#include <climits>

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStringView>
#include <QTextLayout>

namespace forms {

namespace {

// A paragraph longer than this is wrapped, when the view opens in its middle,
// from the last multiple of it before the place on show: the cost of finding
// a line then does not grow with the text before it.
constexpr qsizetype anchorSpacing = 4096;

// Where the view stands in the text, as the scroll bar counts: a character
// each step while the text fits an int, coarser beyond.
qsizetype charactersPerStep(qsizetype length) { return std::max<qsizetype>(1, (length + INT_MAX - 1) / INT_MAX); }

}  // namespace

NoteView::NoteView(QString text, QSize size, QWidget* parent)
    : QAbstractScrollArea(parent), text_(std::move(text)), size_(size) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::NoFocus);  // the box's OK button keeps the keyboard
    verticalScrollBar()->setRange(0, static_cast<int>(text_.size() / charactersPerStep(text_.size())));
}

int NoteView::lineWidth() const { return std::max(1, viewport()->width() - 2 * QFontMetrics(font()).averageCharWidth()); }

std::vector<NoteView::Line> NoteView::linesFrom(qsizetype from, qsizetype to, int lineCount) const {
    const QFontMetrics metrics(font());
    const qsizetype perLine = 2 * lineWidth() / std::max(1, metrics.averageCharWidth()) + 1;
    // A guess at the text that many lines hold, doubled until it is enough.
    qsizetype chunk = std::max<qsizetype>(0, to - from) + (lineCount + 1) * perLine;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (;;) {
        const qsizetype end = std::min(text_.size(), from + chunk);
        QString part = text_.mid(from, end - from);
        part.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(part, font());
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<Line> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth());
            lines.push_back({from + line.textStart(), line.textLength()});
        }
        layout.endLayout();
        if (end == text_.size()) return lines;
        // The last line of a part cut short may go on past the cut.
        if (lines.size() > 1) {
            lines.pop_back();
            const bool enough = static_cast<int>(lines.size()) >= lineCount &&
                                lines.back().start + lines.back().length >= to;
            if (enough) return lines;
        }
        chunk *= 2;
    }
}

qsizetype NoteView::lineStartAt(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    const qsizetype gridPoint = position - position % anchorSpacing;
    const qsizetype newline = QStringView(text_).mid(gridPoint, position - gridPoint).lastIndexOf(u'\n');
    const qsizetype anchor = newline >= 0 ? gridPoint + newline + 1 : gridPoint;
    if (anchor >= position) return anchor;
    qsizetype start = anchor;
    for (const Line& line : linesFrom(anchor, position + 1, 1)) {
        if (line.start > position) break;
        start = line.start;
    }
    return start;
}

qsizetype NoteView::topLine() const {
    return lineStartAt(verticalScrollBar()->value() * charactersPerStep(text_.size()));
}

void NoteView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QFontMetrics metrics(font());
    const int visibleLines = viewport()->height() / metrics.lineSpacing() + 1;
    const qsizetype top = topLine();
    const std::vector<Line> lines = linesFrom(top, top, visibleLines);
    const int left = metrics.averageCharWidth();
    int y = 0;
    qsizetype shown = 0;
    for (const Line& line : lines) {
        if (y >= viewport()->height()) break;
        QString lineText = text_.mid(line.start, line.length);
        while (lineText.endsWith(u'\n')) lineText.chop(1);
        painter.drawText(left, y + metrics.ascent(), lineText);
        y += metrics.lineSpacing();
        shown += line.length;
    }
    if (lines.empty()) return;
    // A step of the scroll bar is about a line, a page about what is on show.
    const qsizetype perStep = charactersPerStep(text_.size());
    verticalScrollBar()->setSingleStep(static_cast<int>(std::max<qsizetype>(1, lines.front().length / perStep)));
    verticalScrollBar()->setPageStep(static_cast<int>(std::max<qsizetype>(1, shown / perStep)));
}

void NoteView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    viewport()->update();
}

void NoteView::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace forms
