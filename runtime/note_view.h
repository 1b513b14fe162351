// A read-only view of a text of any length, wrapped to its width and
// scrolled inside itself. Only what is on show is laid out, so opening it
// and scrolling cost the same for a megabyte as for a line.
#pragma once

#include <vector>

#include <QAbstractScrollArea>
#include <QString>

namespace forms {

class NoteView : public QAbstractScrollArea {
public:
    // `size` is the view's fixed size, frame included.
    NoteView(QString text, QSize size, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // The start of the line on show at the top.
    qsizetype topLine() const;

    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Line {
        qsizetype start;
        qsizetype length;
    };
    // The lines of the text from `from`, a line start, to at least `to` or
    // `lineCount` lines, whichever comes first (and at least one line).
    std::vector<Line> linesFrom(qsizetype from, qsizetype to, int lineCount) const;
    qsizetype lineStartAt(qsizetype position) const;
    int lineWidth() const;

    QString text_;
    QSize size_;
};

}  // namespace forms
