/*
 * Shows the group's computers from a "peers" reply as a filtered table, with cloud space totals in
 * a label and a used/available pie chart beside it. ShowPeers stores the reply's peer array, and
 * Refilter rebuilds the rows, the totals and the chart from that stored copy. SetShowType also
 * calls Refilter, so changing the filter redraws the page without waiting for a new reply. The
 * constructor must create show_button_ before it calls SetShowType, because SetShowType writes the
 * button's caption.
 */
#include "ui/shell/window/cloud_status_page.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPieSeries>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "core/util/size_text.h"
#include "ui/shell/logic/main_form_texts.h"
#include "ui/shell/window/hint_table_view.h"
#include "ui/shell/window/page_tool_bar.h"
#include "ui/shell/window/rows_table_model.h"
#include "ui/shell/window/sorted_table.h"

namespace hw {

namespace {

using nlohmann::json;

// Each pair is the stored show-type word and its menu caption. The order sets the menu order, and
// entry 0 ("Online") is the fallback for unknown words.
constexpr std::array<std::pair<const char*, const char*>, 4> kShowTypes = {{
    {"Online", "Online Computers"},
    {"MyBackup", "My Backup Computers"},
    {"OnlineAndMyBackup", "Online and My Backup"},
    {"All", "All Computers"},
}};

// Looks up the caption for a stored word. An unknown word such as "Bogus" gets the first entry's
// caption, "Online Computers".
QString CaptionOf(const QString& word) {
  for (const auto& [w, caption] : kShowTypes) {
    if (word == w) return caption;
  }
  return kShowTypes[0].second;
}

QString SizeText(long long bytes) { return QString::fromStdString(MySize::getFileSizeStr(bytes)); }

// Gives an empty string when the key is missing or its value is not a string, so a numeric field
// reads as empty here.
QString Str(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Gives 0 when the key is missing or its value is not an integer, so a value such as 1.5 or "100"
// counts as 0 bytes.
long long Num(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

}  // namespace

TCloudStatusPage::TCloudStatusPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  QToolBar* bar = MakePageToolBar("tbCloudStatus", this);
  AddPageButton(bar, "Properties")->setEnabled(false);  // the computer detail window comes with the registry views
  auto* menu = new QMenu(this);
  for (const auto& [word, caption] : kShowTypes) {
    const QString w = word;
    // Picking the type that is already shown does nothing, so it neither rebuilds the rows nor
    // emits ShowTypeChanged.
    connect(menu->addAction(caption), &QAction::triggered, this, [this, w] {
      if (w == show_type_) return;
      SetShowType(w);
      emit ShowTypeChanged(w);
    });
  }
  // A filter of the view: no item in the list's menu.
  show_button_ = AddPageMenuButton(bar, CaptionOf(show_type_), menu, QToolButton::InstantPopup, kTagNoMenuItem);
  layout->addWidget(bar);

  model_ = new TRowsTableModel({"Computer", "Location", "Status", "Used Space", "Total Space", "My Backup Space"}, this);
  view_ = new THintTableView(this);
  ShowSortedRows(view_, model_,
                 {TColumnKind::Text, TColumnKind::Text, TColumnKind::Text, TColumnKind::Size, TColumnKind::Size,
                  TColumnKind::Size});
  MirrorOnContextMenu(view_, bar);
  view_->setColumnWidth(0, 160);
  view_->setColumnWidth(1, 150);

  // The series starts with one placeholder slice of weight 1, so the chart draws a full circle
  // before any reply arrives. Refilter replaces this slice.
  series_ = new QPieSeries;
  series_->append(MainFormText::kEmptyCloudChart, 1);
  chart_ = new QChart;
  chart_->addSeries(series_);
  chart_->setTitle(MainFormText::kEmptyCloudChart);
  chart_->legend()->setAlignment(Qt::AlignRight);
  auto* chart_view = new QChartView(chart_, this);
  chart_view->setRenderHint(QPainter::Antialiasing);
  chart_view->setMinimumHeight(180);
  totals_ = new QLabel(this);
  totals_->setTextFormat(Qt::PlainText);

  auto* lower = new QWidget(this);
  auto* lower_layout = new QHBoxLayout(lower);
  lower_layout->addWidget(totals_);
  lower_layout->addWidget(chart_view, 1);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(view_);
  split->addWidget(lower);
  layout->addWidget(split, 1);
  // This runs Refilter on the still-empty peer list, which fills the label with zero totals and
  // leaves the placeholder chart.
  SetShowType("Online");
}

void TCloudStatusPage::SetShowType(const QString& word) {
  bool known = false;
  // A word counts as known only if it matches one of the four stored words exactly, case included.
  for (const auto& type : kShowTypes) known = known || word == type.first;
  show_type_ = known ? word : QString("Online");
  show_button_->setText(CaptionOf(show_type_));
  Refilter();
}

QString TCloudStatusPage::ChartTitle() const { return chart_->title(); }

void TCloudStatusPage::ShowPeers(const json& reply) {
  // A reply that failed, or has no "ok", leaves the stored peers and the whole view as they were.
  if (reply.value("ok", false) != true) return;
  last_peers_ = reply.value("peers", json::array());
  Refilter();
}

void TCloudStatusPage::Refilter() {
  std::vector<TTextRow> rows;
  long long total = 0;
  long long used = 0;
  // The totals add up every online computer whatever the filter is, so the filter changes only the
  // rows. For example, online A offers 100 and uses 30, and offline B offers 50: the totals are
  // 100 total, 30 used and 70 available.
  for (const json& pc : last_peers_) {
    if (!pc.is_object()) continue;
    const bool online = pc.value("online", false) == true;
    // Space of this computer's copies that the computer holds.
    const bool my_backup = Num(pc, "backup_space") > 0;
    if (online) {
      total += Num(pc, "offered_space");
      used += Num(pc, "used_space");
    }
    const bool shown = show_type_ == "All" || (show_type_ == "Online" && online) ||
                       (show_type_ == "MyBackup" && my_backup) ||
                       (show_type_ == "OnlineAndMyBackup" && (online || my_backup));
    if (!shown) continue;
    // The port may come as a string or as an integer. An empty or missing string falls back to the
    // number, and a missing port shows as "0".
    const QString port = Str(pc, "port").isEmpty() ? QString::number(Num(pc, "port")) : Str(pc, "port");
    const QString location = Str(pc, "ip") + " : " + port;
    // "Master" takes precedence over online or offline.
    const QString state = pc.value("master", false) == true ? "Master" : online ? "Online" : "Offline";
    rows.push_back({Str(pc, "id"),
                    {Str(pc, "name"), location, state, SizeText(Num(pc, "used_space")),
                     SizeText(Num(pc, "offered_space")), SizeText(Num(pc, "backup_space"))},
                    {}});
  }
  model_->SetRows(std::move(rows));
  // Available space is clamped at zero. With a total of 100 and 120 used, it shows 0, while the
  // used slice still has weight 120.
  const long long available = std::max(0LL, total - used);
  totals_->setText(QString("Total Cloud Space: %1\nUsed Cloud Space: %2\nAvailable Cloud Space: %3")
                       .arg(SizeText(total), SizeText(used), SizeText(available)));
  series_->clear();
  // With no online space offered, the chart goes back to the single placeholder slice and title.
  if (total <= 0) {
    series_->append(MainFormText::kEmptyCloudChart, 1);
    chart_->setTitle(MainFormText::kEmptyCloudChart);
    return;
  }
  series_->append("Used " + SizeText(used), static_cast<qreal>(used));
  series_->append("Available " + SizeText(available), static_cast<qreal>(available));
  chart_->setTitle("Total Cloud Space: " + SizeText(total));
}

}  // namespace hw
