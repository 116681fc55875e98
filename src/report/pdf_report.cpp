// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/pdf_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextObjectInterface>
#include <QTextTable>

#include <cmath>
#include <vector>

#include "report/chart_painter.h"

namespace quorvel::report {

namespace {

// The document is laid out in units of 1/96 inch, as CSS pixels are, so
// that fonts in points and lengths in pixels keep their usual sizes.
constexpr int Resolution = 96;
// Layout units per millimetre, about 3.78; a 20 mm margin is about 75.6 units.
constexpr double Millimetre = Resolution / 25.4;
// Chart pictures are laid out in points, so a text width of about 642 units becomes about 482
// points.
constexpr double PointsPerUnit = 72.0 / Resolution;
constexpr double MarginSide = 20 * Millimetre;
constexpr double MarginTop = 17 * Millimetre;
constexpr double MarginBottom = 20 * Millimetre;
// A heading with less room than this below it on its page goes to the next.
constexpr double LeastRoomAfterHeading = 110;

const QString FontFamily = QStringLiteral("Liberation Sans");
const QString MonoFamily = QStringLiteral("DejaVu Sans Mono");
const QColor Ink(0x22, 0x22, 0x22);
const QColor Muted(0x55, 0x55, 0x55);
const QColor Accent(0x00, 0x72, 0xB2);
const QColor HeadingFill(0xee, 0xf1, 0xf4);
const QColor QuestionFill(0xf3, 0xf7, 0xfa);

// The object type under which ChartObjects is registered with the layout; the property holds the
// index of the chart's picture in that handler.
constexpr int ChartObjectType = QTextFormat::UserObject + 1;
constexpr int ChartIndexProperty = QTextFormat::UserProperty + 1;

// Draws the charts where the text holds their object characters.
class ChartObjects : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  // Every chart fills this width, the text width in layout units.
  explicit ChartObjects(double width) : width_(width) {}
  // Lays the chart out once, at the width in points, and returns its index for the chart's object
  // character to store; sizing and painting reuse that picture.
  int Add(const Chart& chart) {
    pictures_.push_back(LayOut(chart, width_ * PointsPerUnit));
    return static_cast<int>(pictures_.size()) - 1;
  }
  QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
    const Picture& picture = pictures_.at(format.intProperty(ChartIndexProperty));
    // Height follows the picture's own proportions: a picture 480 wide and 240 high becomes a box
    // width_ wide and width_ / 2 high.
    return QSizeF(width_, width_ * picture.height / picture.width);
  }
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override {
    // The rect has the proportions given by intrinsicSize, so the scaled picture fills it.
    PaintPicture(*painter, pictures_.at(format.intProperty(ChartIndexProperty)), rect);
  }

 private:
  double width_;
  std::vector<Picture> pictures_;
};

// The style hint lets the font system substitute a sans-serif or monospace face when the named
// family is not installed.
QFont Font(double points, bool bold = false, const QString& family = FontFamily) {
  QFont font(family);
  font.setStyleHint(family == MonoFamily ? QFont::Monospace : QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// A character format from a size in points, a weight, a colour and a family.
QTextCharFormat Characters(double points, bool bold = false, QColor colour = Ink, const QString& family = FontFamily) {
  QTextCharFormat format;
  format.setFont(Font(points, bold, family));
  format.setForeground(colour);
  return format;
}

// Writes the report into a QTextDocument through one cursor kept at the document's end: each Add
// first opens a new block with its margins and character format, then inserts its content. Charts
// are handed to ChartObjects, which keeps their pictures for sizing and painting.
class Composer {
 public:
  Composer(QTextDocument& document, ChartObjects& charts)
      : charts_(charts), cursor_(&document) {}

  // Title, subtitle, facts and question, in that order; the title's format goes on the document's
  // existing first block rather than on a new one.
  void Title(const Document& report) {
    QTextBlockFormat block;
    block.setBottomMargin(2);
    cursor_.setBlockFormat(block);
    cursor_.insertText(QString::fromStdString(report.title), Characters(20, true));
    Block(Characters(10.5, false, Muted), 0, 8);
    cursor_.insertText(QString::fromStdString(report.subtitle));
    Table facts{{}, {}, {}, true};
    for (const auto& [label, value] : report.facts) facts.rows.push_back({label, value});
    Add(facts);
    QTextFrameFormat frame;
    frame.setBorder(0);
    frame.setPadding(6);
    frame.setLeftMargin(0);
    frame.setBackground(QuestionFill);
    frame.setTopMargin(10);
    frame.setBottomMargin(4);
    // insertFrame leaves the cursor inside the new frame, so the question's text lands on the
    // shaded background; moving to End afterwards steps out of the frame for what follows.
    cursor_.insertFrame(frame);
    QTextCharFormat italic = Characters(11);
    italic.setFontItalic(true);
    cursor_.setCharFormat(italic);
    cursor_.insertText(QString::fromStdString(report.question), italic);
    cursor_.movePosition(QTextCursor::End);
  }

  // Begins a heading; returns its block's position for the page check.
  int Heading(const std::string& text, bool newPage) {
    QTextBlockFormat block;
    block.setTopMargin(14);
    block.setBottomMargin(4);
    // Appendix sections start on a new page, as their print style does in the HTML.
    if (newPage) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    Block(Characters(13, true, Accent), block);
    // The position is taken after the block is opened, so it falls inside the heading's block,
    // which findBlock locates later.
    const int position = cursor_.position();
    cursor_.insertText(QString::fromStdString(text));
    return position;
  }

  void Add(const Paragraph& paragraph) {
    Block(paragraph.note ? Characters(8.5, false, Muted) : Characters(10), 3, 3);
    cursor_.insertText(QString::fromStdString(paragraph.text));
  }

  void Add(const BulletList& list) {
    Block(Characters(10), 1, 1);
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDisc);
    format.setIndent(1);
    // createList turns the block just opened into the first item; each later item needs a new
    // block added to the same list.
    QTextList* bullets = cursor_.createList(format);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      if (i > 0) {
        cursor_.insertBlock();
        bullets->add(cursor_.block());
      }
      cursor_.insertText(QString::fromStdString(list.items[i]), Characters(10));
    }
  }

  void Add(const Table& table) {
    // The table goes after this block; at 4 points with no margins it adds little height before
    // the table.
    Block(Characters(4), 0, 0);
    // The column count is the wider of the heading and the first row: a 3-column heading over
    // 4-cell rows gives 4. Longer rows are cut to that count, and shorter ones leave cells empty.
    const int columns = static_cast<int>(std::max(table.heading.size(), table.rows.empty() ? 0 : table.rows[0].size()));
    const int headingRows = table.heading.empty() ? 0 : 1;
    const int rows = static_cast<int>(table.rows.size()) + headingRows;
    // With nothing to show, only the small block above remains.
    if (columns == 0 || rows == 0) return;
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(table.facts ? 2 : 3);
    // The heading row becomes the table's header row, which Qt repeats when the table breaks
    // across pages.
    format.setHeaderRowCount(headingRows);
    format.setAlignment(Qt::AlignLeft);
    format.setTopMargin(3);
    format.setBottomMargin(5);
    // A table of a few narrow columns keeps to its entries' width.
    if (!table.facts && columns >= 4) format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* grid = cursor_.insertTable(rows, columns, format);
    const double size = table.facts ? 9.5 : 8.5;
    for (int row = 0; row < rows; ++row) {
      const bool heading = row < headingRows;
      // Row indexes past the heading count into table.rows, so with a heading, row 1 is
      // table.rows[0].
      const std::vector<std::string>& texts = heading ? table.heading : table.rows[row - headingRows];
      for (int column = 0; column < columns && column < static_cast<int>(texts.size()); ++column) {
        QTextTableCell cell = grid->cellAt(row, column);
        QTextTableCellFormat cellFormat;
        cellFormat.setBottomBorder(heading ? 0.8 : 0.4);
        cellFormat.setBottomBorderBrush(heading ? Muted : QColor(0xd0, 0xd0, 0xd0));
        cellFormat.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        if (heading) cellFormat.setBackground(HeadingFill);
        if (table.facts) cellFormat.setRightPadding(14);
        cell.setFormat(cellFormat);
        QTextCursor inCell = cell.firstCursorPosition();
        QTextBlockFormat block;
        // Columns past the end of figures are text and stay left-aligned.
        const bool figure = column < static_cast<int>(table.figures.size()) && table.figures[column];
        block.setAlignment(figure ? Qt::AlignRight : Qt::AlignLeft);
        // A figure stays on one line; a heading may wrap.
        block.setNonBreakableLines(figure && !heading);
        inCell.setBlockFormat(block);
        // In a facts table the first column holds the labels, drawn in the muted colour.
        const bool label = table.facts && column == 0;
        inCell.insertText(QString::fromStdString(texts[column]),
                          Characters(size, heading, label ? Muted : Ink));
      }
    }
    // insertTable left the cursor inside the table; this returns it to the end for the next block.
    cursor_.movePosition(QTextCursor::End);
  }

  void Add(const Chart& chart) {
    Block(Characters(10), 6, 2);
    QTextCharFormat object;
    object.setObjectType(ChartObjectType);
    object.setProperty(ChartIndexProperty, charts_.Add(chart));
    // One object replacement character stands for the chart; through its object type the layout
    // asks ChartObjects for its size and drawing.
    cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
  }

  void Add(const Verbatim& verbatim) {
    QTextBlockFormat block;
    block.setTopMargin(2);
    block.setBottomMargin(4);
    block.setBackground(QColor(0xf6, 0xf6, 0xf6));
    block.setLeftMargin(4);
    Block(Characters(8, false, Ink, MonoFamily), block);
    cursor_.insertText(QString::fromStdString(verbatim.text));
  }

 private:
  // Opens a new block with the given margins, in layout units.
  void Block(const QTextCharFormat& characters, double top, double bottom) {
    QTextBlockFormat block;
    block.setTopMargin(top);
    block.setBottomMargin(bottom);
    Block(characters, block);
  }
  // The title takes the document's first block; every later one is new.
  void Block(const QTextCharFormat& characters, const QTextBlockFormat& block) {
    cursor_.insertBlock(block, characters);
    // Setting the char format too makes later insertText calls without a format use it.
    cursor_.setCharFormat(characters);
  }

  ChartObjects& charts_;
  QTextCursor cursor_;
};

// Visitor that sends each Block alternative to the Composer overload for its type.
struct AddBlock {
  Composer& composer;
  template <class Kind>
  void operator()(const Kind& block) const {
    composer.Add(block);
  }
};

// A heading too near the foot of its page starts the next one, so that it
// stands over what it heads.
void KeepHeadingsWithText(QTextDocument& document, const std::vector<int>& headings, double pageHeight) {
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  for (int position : headings) {
    QTextBlock block = document.findBlock(position);
    const QRectF where = layout->blockBoundingRect(block);
    // Pages are stacked height apart, so fmod gives the heading's top on its own page: with a page
    // 983 high, a top at 1900 is at 917 on page 2, and 917 plus a 20-high heading plus 110 exceeds
    // 983, so the heading moves.
    const double onPage = std::fmod(where.top(), pageHeight);
    if (onPage + where.height() + LeastRoomAfterHeading <= pageHeight) continue;
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    // Forcing a break before the heading's block moves it, and everything after it, to the next
    // page.
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(format);
  }
}

void PaintFooter(QPainter& painter, const Document& report, int page, int pages, double width, double top) {
  painter.save();
  painter.setFont(Font(8));
  painter.setPen(Muted);
  // One 16-unit line holds both texts, the footer at its left and the page count at its right.
  const QRectF line(0, top, width, 16);
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(report.footer));
  painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1 of %2").arg(page).arg(pages));
  painter.restore();
}

}  // namespace

// Builds the PDF in memory: first the writer with its attachments, then the text document laid out
// to the page's text area, then each page painted from its slice of that layout, with a footer.
QByteArray PdfReport(const Document& report) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(Resolution);
  // The page has no margins of its own; they are applied by translating the painter on each page.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer.setTitle(QString::fromStdString(report.title));
  writer.setCreator(QStringLiteral("Quorvel " QUORVEL_VERSION));
  // The study and the reproduce command travel inside the PDF as attached files under their
  // attachment names.
  writer.addFileAttachment(QString::fromLatin1(StudyAttachmentName), QByteArray::fromStdString(report.studyJson),
                           QStringLiteral("application/json"));
  writer.addFileAttachment(QString::fromLatin1(ReproduceAttachmentName), QByteArray::fromStdString(report.reproduce),
                           QStringLiteral("text/plain"));

  // At 96 units per inch an A4 page is about 794 by 1123, leaving a text area about 642 wide and
  // 983 high.
  const QSizeF page = writer.pageLayout().fullRectPixels(Resolution).size();
  const double width = page.width() - 2 * MarginSide;
  const double height = page.height() - MarginTop - MarginBottom;

  QTextDocument document;
  // Measuring fonts against the PDF writer, with design metrics, keeps the layout's text widths
  // the same as when painted.
  document.documentLayout()->setPaintDevice(&writer);
  document.setUseDesignMetrics(true);
  document.setDocumentMargin(0);
  document.setDefaultFont(Font(10));
  // The page size makes the layout break into pages of the text area's height, which the painting
  // loop below relies on.
  document.setPageSize(QSizeF(width, height));
  ChartObjects charts(width);
  // Chart characters inserted below are sized and drawn by this handler.
  document.documentLayout()->registerHandler(ChartObjectType, &charts);

  // One edit for the whole document: it is laid out once at the end, not
  // again after every cell.
  QTextCursor edit(&document);
  edit.beginEditBlock();
  Composer composer(document, charts);
  composer.Title(report);
  std::vector<int> headings;
  for (const Section& section : report.sections) {
    // Each heading's position is kept for the page check after layout.
    headings.push_back(composer.Heading(section.heading, section.appendix));
    for (const Block& block : section.blocks) std::visit(AddBlock{composer}, block);
    if (section.appendix) {
      // The PDF prints only the command; both the command and the study file travel in the
      // attachments.
      composer.Add(Paragraph{"This PDF carries the study as two attached files: " + std::string(StudyAttachmentName) +
                             ", the study file that Quorvel's File > Open study… and quorvel-batch --study open, and " +
                             std::string(ReproduceAttachmentName) +
                             ", the command that writes this report again from it. pdfdetach -saveall on this file "
                             "takes both out; the command is:"});
      composer.Add(Verbatim{report.reproduce});
    }
  }
  edit.endEditBlock();
  // Runs after the edit block ends, so the layout it reads is that of the whole document.
  KeepHeadingsWithText(document, headings, height);

  QPainter painter(&writer);
  // Counted after the heading breaks, which can add pages.
  const int pages = document.pageCount();
  for (int index = 0; index < pages; ++index) {
    if (index > 0) writer.newPage();
    painter.save();
    // Shifting up by index × height brings this page's slice of the long layout to the top margin:
    // page 3 starts at document y ≈ 1965 and is drawn at y ≈ 64.
    painter.translate(MarginSide, MarginTop - index * height);
    QAbstractTextDocumentLayout::PaintContext context;
    // The clip is in document coordinates, so the layout draws only this page's slice, and the
    // painter's clip keeps anything that overhangs out of the margins.
    context.clip = QRectF(0, index * height, width, height);
    context.palette.setColor(QPalette::Text, Ink);
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    painter.save();
    painter.translate(MarginSide, MarginTop + height);
    // The footer sits 6 mm below the text area, within the bottom margin.
    PaintFooter(painter, report, index + 1, pages, width, 6 * Millimetre);
    painter.restore();
  }
  // Ending the painter finishes writing the PDF into bytes before they are returned.
  painter.end();
  return bytes;
}

}  // namespace quorvel::report

#include "pdf_report.moc"
