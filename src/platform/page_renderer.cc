#include "platform/page_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>

namespace rechnung::platform {
namespace {

// A4 and the margins of a business letter (DIN 5008), in millimetres.
constexpr double kPageWidth = 210;
constexpr double kPageHeight = 297;
constexpr double kLeft = 25;
constexpr double kRight = 20;
constexpr double kBodyWidth = kPageWidth - kLeft - kRight;
constexpr double kLetterheadTop = 12;
// The window of the envelope (form B): the address field starts 45 mm from the top and
// 20 mm from the left edge; its address zone, 17.7 mm lower, holds the recipient, and the
// line just above it the sender. Text starts 5 mm inside the field.
constexpr double kAddressFieldTop = 45;
constexpr double kAddressZoneTop = kAddressFieldTop + 17.7;
constexpr double kAddressLeft = 25;
constexpr double kAddressWidth = 80;
constexpr double kAddressFieldBottom = 90;
constexpr double kFactsLeft = 110;
constexpr double kFactsTop = 50;
constexpr double kFactsLabelWidth = 36;
constexpr double kFactsValueWidth = kPageWidth - kRight - kFactsLeft - kFactsLabelWidth;
// Where the text of the first page starts under the address field, and of every other page.
constexpr double kFirstBodyTop = 98.46;
constexpr double kBodyTop = 20;
constexpr double kFooterBottomMargin = 10;
// Fold marks for the envelope and the punch mark, on the left edge.
constexpr double kFoldMarks[] = {105, 210};
constexpr double kPunchMark = 148.5;

// Type sizes, in points.
constexpr double kBodySize = 9;
constexpr double kSmallSize = 7;
constexpr double kSenderSize = 6.5;
constexpr double kTitleSize = 15;
constexpr double kHeadingSize = 10.5;
constexpr double kLetterheadSizes[] = {16, 13, 10};
constexpr double kAddressSize = 10;
constexpr double kTableSize = 8.5;
constexpr double kFactsSize = 8;
constexpr double kCellPadding = 1.2;  // mm, every side of a table cell

constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr const char* kFamily = "DejaVu Sans";

double Points(double millimetres) { return millimetres * kPointsPerMillimetre; }

[[noreturn]] void FailRender(std::string detail) {
  throw TPdfWriteError(TPdfWriterStatus::kRenderFailed, detail);
}

struct TGObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using TGObject = std::unique_ptr<T, TGObjectDeleter>;

struct TConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct TCharSetDeleter {
  void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
struct TFontDescriptionDeleter {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
struct TSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct TCairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct TFontOptionsDeleter {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

// The two font files alone, outside the machine's font configuration, so that every page is
// set in the same font wherever it is made; and the characters both of them have.
class TFonts {
 public:
  explicit TFonts(const TPageFonts& files) : config_(FcConfigCreate()) {
    if (!config_) throw std::bad_alloc();
    for (const std::string* file : {&files.regular, &files.bold}) {
      if (!FcConfigAppFontAddFile(config_.get(), reinterpret_cast<const FcChar8*>(file->c_str()))) {
        throw TPdfWriteError(TPdfWriterStatus::kFontMissing, *file);
      }
    }
    FcFontSet* set = FcConfigGetFonts(config_.get(), FcSetApplication);
    for (int i = 0; set && i < set->nfont; ++i) {
      FcCharSet* chars = nullptr;
      if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch) continue;
      coverage_.reset(coverage_ ? FcCharSetIntersect(coverage_.get(), chars) : FcCharSetCopy(chars));
    }
    if (!coverage_) throw TPdfWriteError(TPdfWriterStatus::kFontMissing, files.regular);
    map_.reset(PANGO_FONT_MAP(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT)));
    if (!map_) FailRender("pango_cairo_font_map_new_for_font_type");
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map_.get()), config_.get());
  }

  // Fonts the map opened keep it and its configuration alive beyond the last page; shutting
  // it down lets both go with this object.
  ~TFonts() { pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(map_.get())); }
  TFonts(const TFonts&) = delete;
  TFonts& operator=(const TFonts&) = delete;

  PangoFontMap* Map() const { return map_.get(); }
  bool Covers(gunichar c) const { return FcCharSetHasChar(coverage_.get(), c); }

 private:
  std::unique_ptr<FcConfig, TConfigDeleter> config_;
  std::unique_ptr<FcCharSet, TCharSetDeleter> coverage_;
  TGObject<PangoFontMap> map_;
};

void AppendUtf8(std::string& out, gunichar c) {
  char bytes[6];
  out.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
}

// The next character of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
gunichar NextCharacter(std::string_view text, std::size_t& at) {
  const char* start = text.data() + at;
  const gunichar c = g_utf8_get_char_validated(start, static_cast<gssize>(text.size() - at));
  if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
    ++at;
    return 0xFFFD;
  }
  at += static_cast<std::size_t>(g_utf8_next_char(start) - start);
  return c;
}

// The text as the font can show it.
std::string Shown(std::string_view text, const TFonts& fonts, bool keep_line_feeds) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const gunichar c = NextCharacter(text, at);
    if (c == '\n' && keep_line_feeds) {
      out.push_back('\n');
    } else if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029) {
      out.push_back(' ');
    } else if (fonts.Covers(c)) {
      AppendUtf8(out, c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      std::string code;
      for (gunichar rest = c; rest != 0 || code.size() < 4; rest >>= 4) code.insert(code.begin(), kHex[rest & 0xF]);
      out += "[U+" + code + "]";
    }
  }
  return out;
}

struct TStyle {
  double size = kBodySize;
  bool bold = false;
  TAlign align = TAlign::kLeft;
};

// One laid-out text and the vertical extent of each of its lines, in points from its top.
struct TText {
  TGObject<PangoLayout> layout;
  struct TLine {
    double top, bottom, baseline;
  };
  std::vector<TLine> lines;
  double height = 0;
  double width = 0;  // of the longest line
};

// A part of a text placed on a page: its lines [from, to), the first one's top at y.
struct TPlacedText {
  const TText* text;
  std::size_t from, to;
  double x, y;
};

struct TRule {
  double x1, x2, y, width, grey;
};

struct TPage {
  std::vector<TPlacedText> texts;
  std::vector<TRule> rules;
};

class TSetter {
 public:
  TSetter(const TFonts& fonts, cairo_t* cr) : fonts_(fonts), context_(pango_font_map_create_context(fonts.Map())) {
    if (!context_) throw std::bad_alloc();
    std::unique_ptr<cairo_font_options_t, TFontOptionsDeleter> options(cairo_font_options_create());
    // Outlines and advances as the font designs them: a PDF is scaled, never hinted.
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_.get(), options.get());
    pango_cairo_update_context(cr, context_.get());
    pango_cairo_context_set_resolution(context_.get(), 72);
  }

  // The text wrapped to `width` points at word boundaries, or inside a word too long for a
  // line; a text is never cut. A width of 0 sets every line of the text on one line.
  const TText& Set(std::string_view text, double width, const TStyle& style, bool keep_line_feeds = true) {
    auto owned = std::make_unique<TText>();
    owned->layout.reset(pango_layout_new(context_.get()));
    PangoLayout* layout = owned->layout.get();
    std::unique_ptr<PangoFontDescription, TFontDescriptionDeleter> description(pango_font_description_new());
    pango_font_description_set_family(description.get(), kFamily);
    pango_font_description_set_absolute_size(description.get(), style.size * PANGO_SCALE);
    pango_font_description_set_weight(description.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, description.get());
    pango_layout_set_width(layout, width > 0 ? static_cast<int>(width * PANGO_SCALE) : -1);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, style.align == TAlign::kRight ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    // A word broken for want of room stays as it is spelt: no hyphen is added that the
    // text does not hold, so the page's text is the draft's.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    const std::string shown = Shown(text, fonts_, keep_line_feeds);
    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
      int top = 0;
      int bottom = 0;
      pango_layout_iter_get_line_yrange(iter, &top, &bottom);
      owned->lines.push_back({static_cast<double>(top) / PANGO_SCALE, static_cast<double>(bottom) / PANGO_SCALE,
                              static_cast<double>(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    owned->height = owned->lines.back().bottom;
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    owned->width = static_cast<double>(logical.width) / PANGO_SCALE;
    texts_.push_back(std::move(owned));
    return *texts_.back();
  }

 private:
  const TFonts& fonts_;
  TGObject<PangoContext> context_;
  std::vector<std::unique_ptr<TText>> texts_;
};

double LinesHeight(const TText& text, std::size_t from, std::size_t to) {
  return to > from ? text.lines[to - 1].bottom - text.lines[from].top : 0;
}

const TBlock* FindBlock(const std::vector<TBlock>& blocks, TBlockKind kind) {
  for (const TBlock& block : blocks) {
    if (block.kind == kind) return &block;
  }
  return nullptr;
}

std::string_view Cell(const TRow& row, std::size_t column) {
  return column < row.cells.size() ? std::string_view(row.cells[column]) : std::string_view();
}

// Places blocks on pages from top to bottom, opening a page where one is full.
class TFlow {
 public:
  TFlow(TSetter& setter, double body_bottom) : setter_(setter), bottom_(body_bottom) { pages_.emplace_back(); }

  std::vector<TPage>& Pages() { return pages_; }
  TPage& Current() { return pages_.back(); }
  double y = Points(kFirstBodyTop);

  void NewPage() {
    pages_.emplace_back();
    y = Points(kBodyTop);
    if (on_new_page_) on_new_page_();
  }
  double Room() const { return bottom_ - y; }
  double FullRoom() const { return bottom_ - Points(kBodyTop); }
  void Need(double height) {
    if (height > Room() && y > Points(kBodyTop) + 0.5) NewPage();
  }
  // Run on every page the flow opens (the repeated head of a table).
  void OnNewPage(std::function<void()> action) { on_new_page_ = std::move(action); }

  void Place(const TText& text, double x) {
    std::size_t from = 0;
    while (from < text.lines.size()) {
      std::size_t to = from;
      while (to < text.lines.size() && LinesHeight(text, from, to + 1) <= Room()) ++to;
      if (to == from) {
        // Not one more line fits here: on a fresh page every line fits.
        if (y <= Points(kBodyTop) + 0.5) to = from + 1;
        else {
          NewPage();
          continue;
        }
      }
      Current().texts.push_back({&text, from, to, x, y});
      y += LinesHeight(text, from, to);
      from = to;
      if (from < text.lines.size()) NewPage();
    }
  }

  TSetter& setter_;

 private:
  double bottom_;
  std::vector<TPage> pages_;
  std::function<void()> on_new_page_;
};

// A row of table cells: each cell's text with its left edge.
struct TCellTexts {
  std::vector<std::pair<const TText*, double>> cells;
  double height = 0;  // of the tallest text
};

void PlaceTable(TFlow& flow, const TBlock& block) {
  TSetter& setter = flow.setter_;
  const double body = Points(kBodyWidth);
  double fixed = 0;
  int flexible = 0;
  for (const TColumn& column : block.columns) {
    fixed += Points(column.width / 10.0);
    if (column.width == 0) ++flexible;
  }
  const double rest = std::max(body - fixed, Points(20)) / std::max(flexible, 1);
  std::vector<double> lefts, widths;
  double x = Points(kLeft);
  for (const TColumn& column : block.columns) {
    const double width = column.width == 0 ? rest : Points(column.width / 10.0);
    lefts.push_back(x);
    widths.push_back(width);
    x += width;
  }
  const double pad = Points(kCellPadding);
  const auto set_row = [&](const std::vector<std::string_view>& cells, bool bold) {
    TCellTexts row;
    for (std::size_t i = 0; i < block.columns.size(); ++i) {
      const TText& text = setter.Set(i < cells.size() ? cells[i] : std::string_view(), widths[i] - 2 * pad,
                                     {kTableSize, bold, block.columns[i].align});
      row.cells.emplace_back(&text, lefts[i] + pad);
      row.height = std::max(row.height, text.height);
    }
    return row;
  };
  std::vector<std::string_view> headings;
  for (const TColumn& column : block.columns) headings.push_back(column.heading);
  const TCellTexts head = set_row(headings, true);
  const double left = Points(kLeft);
  const auto place_head = [&flow, &head, pad, left, body] {
    for (const auto& [text, cell_x] : head.cells) {
      flow.Current().texts.push_back({text, 0, text->lines.size(), cell_x, flow.y + pad});
    }
    flow.y += head.height + 2 * pad;
    flow.Current().rules.push_back({left, left + body, flow.y, 0.6, 0});
  };
  std::vector<TCellTexts> rows;
  for (const TRow& row : block.rows) {
    rows.push_back(set_row(std::vector<std::string_view>(row.cells.begin(), row.cells.end()), row.strong));
  }
  // The head stays with the first row, or with as much of it as a page holds.
  const double head_height = head.height + 2 * pad;
  const double first = rows.empty() ? 0 : rows.front().height + 2 * pad;
  flow.Need(head_height + std::min(first, flow.FullRoom() - head_height));
  place_head();
  flow.OnNewPage(place_head);
  for (const TCellTexts& texts : rows) {
    const double height = texts.height + 2 * pad;
    // A row that fits on a page goes on the next one when this one is full; a taller one
    // starts here.
    if (height > flow.Room() && height <= flow.FullRoom() - head_height) flow.NewPage();
    if (height <= flow.Room()) {
      for (const auto& [text, cell_x] : texts.cells) {
        flow.Current().texts.push_back({text, 0, text->lines.size(), cell_x, flow.y + pad});
      }
      flow.y += height;
    } else {
      // Taller than a whole page: each cell goes on line by line, page after page, all
      // cells of the row side by side; no line is cut.
      std::vector<std::size_t> next(texts.cells.size(), 0);
      for (bool left_over = true; left_over;) {
        left_over = false;
        double used = 0;
        for (std::size_t i = 0; i < texts.cells.size(); ++i) {
          const TText& text = *texts.cells[i].first;
          std::size_t to = next[i];
          while (to < text.lines.size() && LinesHeight(text, next[i], to + 1) + 2 * pad <= flow.Room()) ++to;
          if (to > next[i]) flow.Current().texts.push_back({&text, next[i], to, texts.cells[i].second, flow.y + pad});
          used = std::max(used, LinesHeight(text, next[i], to));
          next[i] = to;
          if (to < text.lines.size()) left_over = true;
        }
        flow.y += used + 2 * pad;
        if (left_over) flow.NewPage();
      }
    }
    flow.Current().rules.push_back({left, left + body, flow.y, 0.3, 0.7});
  }
  flow.OnNewPage(nullptr);
}

void PlaceSums(TFlow& flow, const TBlock& block) {
  TSetter& setter = flow.setter_;
  const double value_width = Points(35);
  const double label_width = Points(95);
  const double right = Points(kLeft + kBodyWidth);
  struct TSetRow {
    const TText* label;
    const TText* value;
    double height;
    bool rule;
  };
  std::vector<TSetRow> rows;
  double total = 0;
  for (const TRow& row : block.rows) {
    const TText& label = setter.Set(Cell(row, 0), label_width - Points(2), {kBodySize, row.strong, TAlign::kLeft});
    const TText& value = setter.Set(Cell(row, 1), value_width, {kBodySize, row.strong, TAlign::kRight});
    const double height = std::max(label.height, value.height) + Points(1.2);
    rows.push_back({&label, &value, height, row.rule_above});
    total += height;
  }
  flow.Need(total);
  for (const TSetRow& row : rows) {
    if (row.height > flow.Room()) flow.NewPage();
    if (row.rule) flow.Current().rules.push_back({right - label_width - value_width, right, flow.y, 0.6, 0});
    const double top = flow.y + Points(0.6);
    flow.Current().texts.push_back({row.label, 0, row.label->lines.size(), right - label_width - value_width, top});
    flow.Current().texts.push_back({row.value, 0, row.value->lines.size(), right - value_width, top});
    flow.y += row.height;
  }
}

void PlaceBody(TFlow& flow, const std::vector<TBlock>& blocks) {
  TSetter& setter = flow.setter_;
  const double body = Points(kBodyWidth);
  for (const TBlock& block : blocks) {
    switch (block.kind) {
      case TBlockKind::kTitle:
        for (const TRow& row : block.rows) {
          flow.Place(setter.Set(Cell(row, 0), body, {kTitleSize, true}), Points(kLeft));
        }
        flow.y += Points(4);
        break;
      case TBlockKind::kHeading:
        for (const TRow& row : block.rows) {
          flow.y += Points(4);
          const TText& text = setter.Set(Cell(row, 0), body, {kHeadingSize, true});
          // A heading stays with at least the first lines of what follows it.
          flow.Need(text.height + Points(14));
          flow.Place(text, Points(kLeft));
          flow.y += Points(1.5);
        }
        break;
      case TBlockKind::kParagraphs:
        for (const TRow& row : block.rows) {
          const TText& text = setter.Set(Cell(row, 0), body, {kBodySize, row.strong});
          if (text.height <= flow.FullRoom()) flow.Need(text.height);
          flow.Place(text, Points(kLeft));
          flow.y += Points(1.5);
        }
        break;
      case TBlockKind::kTable:
        PlaceTable(flow, block);
        flow.y += Points(3);
        break;
      case TBlockKind::kSums:
        PlaceSums(flow, block);
        flow.y += Points(3);
        break;
      default: break;  // the parts with places of their own
    }
  }
}

// The parts of the first page above the text: letterhead, sender line, address and facts.
// Returns where the text can start.
double PlaceFirstPageHead(TSetter& setter, TPage& page, const std::vector<TBlock>& blocks) {
  double bottom = Points(kFirstBodyTop);
  double letterhead_bottom = 0;
  if (const TBlock* letterhead = FindBlock(blocks, TBlockKind::kLetterhead)) {
    // The seller's name shrinks until the letterhead ends above the address field.
    for (double size : kLetterheadSizes) {
      std::vector<TPlacedText> placed;
      double y = Points(kLetterheadTop);
      for (std::size_t i = 0; i < letterhead->rows.size(); ++i) {
        const TText& text = setter.Set(Cell(letterhead->rows[i], 0), Points(kBodyWidth),
                                       {i == 0 ? size : kBodySize, i == 0});
        placed.push_back({&text, 0, text.lines.size(), Points(kLeft), y});
        y += text.height + (i == 0 ? Points(1.5) : 0);
      }
      if (y <= Points(kAddressFieldTop - 2) || size == kLetterheadSizes[std::size(kLetterheadSizes) - 1]) {
        page.texts.insert(page.texts.end(), placed.begin(), placed.end());
        letterhead_bottom = y;
        break;
      }
    }
  }
  double address_y = Points(kAddressZoneTop);
  if (const TBlock* sender = FindBlock(blocks, TBlockKind::kSenderLine); sender && !sender->rows.empty()) {
    const TText& text = setter.Set(Cell(sender->rows[0], 0), Points(kAddressWidth), {kSenderSize}, false);
    const double y = address_y - Points(1.5) - text.height;
    page.texts.push_back({&text, 0, text.lines.size(), Points(kAddressLeft), y});
    page.rules.push_back({Points(kAddressLeft), Points(kAddressLeft + kAddressWidth), address_y - Points(1), 0.3, 0});
  }
  if (const TBlock* address = FindBlock(blocks, TBlockKind::kAddress)) {
    for (const TRow& row : address->rows) {
      const TText& text = setter.Set(Cell(row, 0), Points(kAddressWidth), {kAddressSize}, false);
      page.texts.push_back({&text, 0, text.lines.size(), Points(kAddressLeft), address_y});
      address_y += text.height;
    }
    bottom = std::max(bottom, address_y + Points(8));
  }
  if (const TBlock* facts = FindBlock(blocks, TBlockKind::kFacts)) {
    double y = std::max(Points(kFactsTop), letterhead_bottom + Points(4));
    for (const TRow& row : facts->rows) {
      const TText& label = setter.Set(Cell(row, 0), Points(kFactsLabelWidth - 1), {kFactsSize});
      const TText& value = setter.Set(Cell(row, 1), Points(kFactsValueWidth), {kFactsSize, true});
      page.texts.push_back({&label, 0, label.lines.size(), Points(kFactsLeft), y});
      page.texts.push_back({&value, 0, value.lines.size(), Points(kFactsLeft + kFactsLabelWidth), y});
      y += std::max(label.height, value.height) + Points(0.6);
    }
    bottom = std::max(bottom, y + Points(6));
  }
  return std::max(bottom, letterhead_bottom + Points(6));
}

// The footer's columns side by side at the bottom of a page, each as wide as its longest
// line where they fit together, else narrowed alike. Returns its top.
double SetFooter(TSetter& setter, const std::vector<TBlock>& blocks, std::vector<TPlacedText>& placed) {
  const TBlock* footer = FindBlock(blocks, TBlockKind::kFooter);
  if (!footer || footer->rows.empty()) return Points(kPageHeight - kFooterBottomMargin);
  const double gap = Points(4);
  std::vector<std::string> columns;
  std::vector<double> widths;
  double natural = 0;
  for (const TRow& row : footer->rows) {
    std::string lines;
    for (const std::string& cell : row.cells) lines += (lines.empty() ? "" : "\n") + cell;
    columns.push_back(lines);
    widths.push_back(setter.Set(lines, 0, {kSmallSize}).width);
    natural += widths.back();
  }
  const double room = Points(kBodyWidth) - gap * static_cast<double>(columns.size() - 1);
  const double extra = natural < room ? (room - natural) / static_cast<double>(columns.size()) : 0;
  std::vector<const TText*> texts;
  double height = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    widths[i] = natural < room ? widths[i] + extra : widths[i] * room / natural;
    texts.push_back(&setter.Set(columns[i], widths[i], {kSmallSize}));
    height = std::max(height, texts.back()->height);
  }
  const double top = Points(kPageHeight - kFooterBottomMargin) - height;
  double x = Points(kLeft);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    placed.push_back({texts[i], 0, texts[i]->lines.size(), x, top});
    x += widths[i] + gap;
  }
  return top;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

void CheckStatus(cairo_status_t status) {
  if (status == CAIRO_STATUS_SUCCESS) return;
  if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  FailRender(cairo_status_to_string(status));
}

void Draw(cairo_t* cr, const TPage& page) {
  for (const TRule& rule : page.rules) {
    cairo_set_source_rgb(cr, rule.grey, rule.grey, rule.grey);
    cairo_set_line_width(cr, rule.width);
    cairo_move_to(cr, rule.x1, rule.y);
    cairo_line_to(cr, rule.x2, rule.y);
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const TPlacedText& placed : page.texts) {
    PangoLayoutIter* iter = pango_layout_get_iter(placed.text->layout.get());
    const double first_top = placed.text->lines[placed.from].top;
    std::size_t index = 0;
    do {
      if (index >= placed.from && index < placed.to) {
        PangoRectangle logical{};
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        cairo_move_to(cr, placed.x + static_cast<double>(logical.x) / PANGO_SCALE,
                      placed.y + placed.text->lines[index].baseline - first_top);
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
      }
      ++index;
    } while (index < placed.to && pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
  }
}

void DrawMarks(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 0.3);
  for (double y : kFoldMarks) {
    cairo_move_to(cr, Points(4), Points(y));
    cairo_line_to(cr, Points(9), Points(y));
  }
  cairo_move_to(cr, Points(4), Points(kPunchMark));
  cairo_line_to(cr, Points(11), Points(kPunchMark));
  cairo_stroke(cr);
}

}  // namespace

std::string RenderPages(const std::vector<TBlock>& blocks, const TPageFonts& files) {
  const TFonts fonts(files);
  std::string pdf;
  std::unique_ptr<cairo_surface_t, TSurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, Points(kPageWidth), Points(kPageHeight)));
  CheckStatus(cairo_surface_status(surface.get()));
  std::unique_ptr<cairo_t, TCairoDeleter> cr(cairo_create(surface.get()));
  CheckStatus(cairo_status(cr.get()));
  TSetter setter(fonts, cr.get());

  std::vector<TPlacedText> footer;
  const double footer_top = SetFooter(setter, blocks, footer);
  const TBlock* words = FindBlock(blocks, TBlockKind::kPageWords);
  const std::string page_word = words && !words->rows.empty() ? std::string(Cell(words->rows[0], 0)) : "";
  const std::string of_word = words && !words->rows.empty() ? std::string(Cell(words->rows[0], 1)) : "";
  // The page number goes above the footer; the text ends above both.
  const double number_height = setter.Set("0", Points(kBodyWidth), {kSmallSize}).height;
  const double number_top = footer_top - Points(4) - number_height;
  TFlow flow(setter, number_top - Points(4));
  flow.y = PlaceFirstPageHead(setter, flow.Current(), blocks);
  PlaceBody(flow, blocks);

  std::vector<TPage>& pages = flow.Pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    TPage& page = pages[i];
    page.texts.insert(page.texts.end(), footer.begin(), footer.end());
    if (words) {
      const std::string number = page_word + std::to_string(i + 1) + of_word + std::to_string(pages.size());
      const TText& text = setter.Set(number, Points(kBodyWidth), {kSmallSize, false, TAlign::kRight});
      page.texts.push_back({&text, 0, text.lines.size(), Points(kLeft), number_top});
    }
    if (!footer.empty()) page.rules.push_back({Points(kLeft), Points(kLeft + kBodyWidth), footer_top - Points(2), 0.3, 0.5});
    Draw(cr.get(), page);
    if (i == 0) DrawMarks(cr.get());
    cairo_show_page(cr.get());
    CheckStatus(cairo_status(cr.get()));
  }
  cr.reset();
  cairo_surface_finish(surface.get());
  CheckStatus(cairo_surface_status(surface.get()));
  surface.reset();
  return pdf;
}

}  // namespace rechnung::platform
