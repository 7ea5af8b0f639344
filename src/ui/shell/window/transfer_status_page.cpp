/*
 * Shows transfer replies that have already been reduced to deltas in a tree with one fixed
 * top-level item per root. ShowTransfers matches each reply root by id to a TRootState, and
 * ShowRoot applies that root's changes. Removed rows are deleted, changed rows are updated in
 * place, and added rows are queued in pending_rows_ under "rootindex:rowid" keys, with
 * pending_order_ keeping the order they arrived in. AddBatch turns at most kBatchRows queued rows
 * into items per call and re-arms a zero-interval timer until the queue is empty, then resorts.
 * Clearing a root moves its row ids and sizes into Cleared, so later deltas keep those rows hidden
 * and left out of the count and total size until a reply removes them.
 */
#include "ui/shell/window/transfer_status_page.h"

#include <QAction>
#include <QHeaderView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "core/util/size_text.h"
#include "ui/model/transfer_list_model.h"
#include "ui/shell/view/column_sort.h"
#include "ui/shell/view/shell_icons.h"
#include "ui/shell/window/page_tool_bar.h"

namespace hw {

namespace {

using nlohmann::json;

// kRootIndexRole holds a root's position for TRootItem's ordering. kSizeRole keeps each row's raw
// byte size for ClearRoot. kPathRole holds the path the Explorer button emits; an empty path keeps
// that button disabled.
constexpr int kRootIndexRole = Qt::UserRole + 1;
constexpr int kSizeRole = Qt::UserRole + 2;
constexpr int kPathRole = Qt::UserRole + 3;

// The clear buttons and the roots they empty.
constexpr std::array<std::pair<const char*, const char*>, 4> kClearButtons = {{
    {"Clear Download Records", "DownLoaded"},
    {"Clear Upload Records", "UpLoaded"},
    {"Clear Download Error Records", "DownError"},
    {"Clear Upload Error Records", "UpError"},
}};

// Order matters: the "Pend" suffix is tested before the exact loading ids. Any id that matches
// nothing falls to the error icon, so "DownError" gets LoadedError, while "DownLoaded" ends with
// "Loaded" and gets Loaded.
TTransActionIcon RootIcon(const QString& id) {
  if (id.endsWith("Pend")) return TTransActionIcon::Waiting;
  if (id == "DownLoading") return TTransActionIcon::DownLoading;
  if (id == "UpLoading") return TTransActionIcon::UpLoading;
  if (id.endsWith("Loaded")) return TTransActionIcon::Loaded;
  return TTransActionIcon::LoadedError;
}

// A missing key, or a value that is neither a string nor an integer, gives an empty string.
// Integers become decimal text, so an integer "id" still matches the string keys used for rows.
QString Str(const json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end()) return {};
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  if (it->is_number_integer()) return QString::number(it->get<long long>());
  return {};
}

// A missing key or any non-integer value reads as 0, so a fractional percentage such as 12.5 shows
// as "0 %".
long long Num(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

// Negative input clamps to zero, and hours do not wrap at 24: 90061 seconds gives 25 hours, (1501
// % 60) = 1 minute and 1 second, so "25:01:01". Width 2 is only a minimum, so 100 or more hours
// take more digits.
QString Duration(long long seconds) {
  if (seconds < 0) seconds = 0;
  const long long hours = seconds / 3600;
  return QString("%1:%2:%3")
      .arg(hours, 2, 10, QChar('0'))
      .arg((seconds / 60) % 60, 2, 10, QChar('0'))
      .arg(seconds % 60, 2, 10, QChar('0'));
}

// Builds one string per Column, in enum order. A row without "percentage" shows "0 %". The time
// cell prefers "remain_seconds" over "used_seconds" and stays empty when neither key is present.
QStringList RowCells(const json& row) {
  QStringList cells(TTransferStatusPage::kColumnCount);
  cells[TTransferStatusPage::kFileName] = Str(row, "file");
  cells[TTransferStatusPage::kLocation] = Str(row, "location");
  cells[TTransferStatusPage::kSize] = Str(row, "size_text");
  cells[TTransferStatusPage::kPercentage] = QString("%1 %").arg(Num(row, "percentage"));
  cells[TTransferStatusPage::kType] = Str(row, "type");
  cells[TTransferStatusPage::kStatus] = Str(row, "status");
  cells[TTransferStatusPage::kSpeed] = Str(row, "speed_text");
  if (row.contains("remain_seconds")) {
    cells[TTransferStatusPage::kTime] = Duration(Num(row, "remain_seconds"));
  } else if (row.contains("used_seconds")) {
    cells[TTransferStatusPage::kTime] = Duration(Num(row, "used_seconds"));
  }
  return cells;
}

// Roots stay in their fixed order in both directions of every sort.
class TRootItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Roots compare by their stored index. The result is inverted while the header shows descending
  // order, which cancels the reversal a descending sort applies, so the roots keep index order
  // either way. With no view the comparison is ascending.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int mine = data(0, kRootIndexRole).toInt();
    const int theirs = other.data(0, kRootIndexRole).toInt();
    const QTreeWidget* view = treeWidget();
    const bool descending = view != nullptr && view->header()->sortIndicatorOrder() == Qt::DescendingOrder;
    return descending ? mine > theirs : mine < theirs;
  }
};

}  // namespace

// roots_ is filled in TransferRootCaptions order, so a root's slot in roots_ equals its
// kRootIndexRole and the number before ':' in its pending keys. Every clear action starts
// disabled; ShowRoot enables one only when the reply allows it and the root has rows.
TTransferStatusPage::TTransferStatusPage(ShellIcons& icons, QWidget* parent) : QWidget(parent), icons_(icons) {
  auto* layout = new QVBoxLayout(this);
  bar_ = MakePageToolBar("tbTransferStatus", this);
  tree_ = new QTreeWidget(this);
  connect(AddPageButton(bar_, "Collapse All"), &QAction::triggered, tree_, &QTreeWidget::collapseAll);
  connect(AddPageButton(bar_, "Expand All"), &QAction::triggered, tree_, &QTreeWidget::expandAll);
  bar_->addSeparator();
  for (const auto& [caption, root] : kClearButtons) {
    QAction* action = AddPageButton(bar_, caption);
    action->setEnabled(false);  // enabled by the rows of their roots
    clear_actions_.insert(root, action);
  }
  bar_->addSeparator();
  explorer_ = AddPageButton(bar_, "Explorer");
  explorer_->setEnabled(false);
  layout->addWidget(bar_);

  tree_->setColumnCount(kColumnCount);
  tree_->setHeaderLabels({"File Name", "Location", "Size", "Percentage", "Type", "Status", "Speed", "Time"});
  tree_->setUniformRowHeights(true);
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->header()->resizeSection(kFileName, 280);
  tree_->header()->resizeSection(kLocation, 140);
  tree_->header()->resizeSection(kStatus, 200);
  SetColumnKinds(tree_, {TColumnKind::Text, TColumnKind::Text, TColumnKind::Size, TColumnKind::Percentage,
                         TColumnKind::Text, TColumnKind::Text, TColumnKind::Size, TColumnKind::Text});
  BindSort(tree_);
  // Section -1 starts the tree unsorted, so Resort does nothing until the user picks a column.
  tree_->header()->setSortIndicator(-1, Qt::AscendingOrder);
  int index = 0;
  for (const TTransferRootCaption& root : TransferRootCaptions()) {
    auto* item = new TRootItem(tree_, {QString::fromUtf8(root.Caption.data(), static_cast<int>(root.Caption.size()))});
    const QString id = QString::fromUtf8(root.RootID.data(), static_cast<int>(root.RootID.size()));
    item->setData(0, Qt::UserRole, id);
    item->setData(0, kRootIndexRole, index++);
    item->setIcon(0, icons_.TransAction(RootIcon(id)));
    roots_.push_back({id, item, {}, {}});
  }
  layout->addWidget(tree_, 1);
  MirrorOnContextMenu(tree_, bar_);

  // These connections are made after roots_ is filled. Each handler clears the matching root
  // locally before emitting ClearClicked, so listeners already find the rows gone.
  for (const auto& [caption, root] : kClearButtons) {
    const QString id = root;
    connect(clear_actions_.value(id), &QAction::triggered, this, [this, id] {
      for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i].Id == id) ClearRoot(static_cast<int>(i));
      }
      emit ClearClicked(id);
    });
  }
  // Root items never get kPathRole, so selecting a root, or nothing at all, disables Explorer.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    explorer_->setEnabled(current != nullptr && !current->data(0, kPathRole).toString().isEmpty());
  });
  connect(explorer_, &QAction::triggered, this, [this] {
    if (QTreeWidgetItem* current = tree_->currentItem()) emit ExplorerClicked(current->data(0, kPathRole).toString());
  });
  // A zero interval fires once the event loop is idle. The window can therefore paint and handle
  // input between batches of rows.
  batch_timer_ = new QTimer(this);
  batch_timer_->setInterval(0);
  connect(batch_timer_, &QTimer::timeout, this, &TTransferStatusPage::AddBatch);
}

// Linear search over the fixed roots; returns null when no root has that id.
QTreeWidgetItem* TTransferStatusPage::Root(const QString& root_id) const {
  for (const TRootState& root : roots_) {
    if (root.Id == root_id) return root.Item;
  }
  return nullptr;
}

// A reply whose "ok" is not true, or whose "roots" is missing or not an array, changes nothing.
// Entries whose id matches no root are skipped. The json is taken by rvalue because ShowRoot moves
// the added rows out of it.
void TTransferStatusPage::ShowTransfers(json&& delta) {
  if (delta.value("ok", false) != true) return;
  const auto list = delta.find("roots");
  if (list == delta.end() || !list->is_array()) return;
  for (json& entry : *list) {
    if (!entry.is_object()) continue;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
      if (roots_[i].Id == Str(entry, "id")) ShowRoot(roots_[i], static_cast<int>(i), entry);
    }
  }
  // Queued rows get their first batch at once, and AddBatch resorts when the queue drains. With
  // nothing queued, the resort happens here, because changed cells may move rows.
  if (!pending_rows_.isEmpty()) {
    AddBatch();
  } else {
    Resort();
  }
}

// The order is removals, then changes, then additions. A missing list maps to the empty `none`
// array, so each loop simply does nothing. The lambda returns a mutable reference so added rows
// can be moved out.
void TTransferStatusPage::ShowRoot(TRootState& root, int index, json& delta) {
  const QString prefix = QString::number(index) + ':';
  json none = json::array();
  auto list = [&delta, &none](const char* key) -> json& {
    auto it = delta.find(key);
    return it != delta.end() && it->is_array() ? *it : none;
  };
  // A removed id is dropped wherever it lives: as a shown item (take returns null when absent, and
  // deleting null does nothing), as a cleared entry, or as a row still queued.
  for (const json& removed : list("removed")) {
    if (!removed.is_string()) continue;
    const QString id = QString::fromStdString(removed.get<std::string>());
    delete root.Rows.take(id);
    root.Cleared.remove(id);
    pending_rows_.remove(prefix + id);
  }
  // A cleared row only updates its hidden size, so the totals stay right. A shown row rewrites
  // only the cells that differ, which avoids needless repaints. A queued row has its json
  // replaced, so its batch shows the latest values. Ids found in none of these are ignored.
  for (const json& row : list("changed")) {
    if (!row.is_object()) continue;
    const QString id = Str(row, "id");
    if (auto cleared = root.Cleared.find(id); cleared != root.Cleared.end()) {
      cleared.value() = Num(row, "size");
    } else if (QTreeWidgetItem* item = root.Rows.value(id)) {
      const QStringList cells = RowCells(row);
      for (int c = 0; c < kColumnCount; ++c) {
        if (item->text(c) != cells[c]) item->setText(c, cells[c]);
      }
      item->setData(0, kSizeRole, Num(row, "size"));
    } else if (auto pending = pending_rows_.find(prefix + id); pending != pending_rows_.end()) {
      pending.value() = row;
    }
  }
  // A key that is already queued keeps its original place in pending_order_; emplace replaces only
  // its json.
  for (json& row : list("added")) {
    if (!row.is_object()) continue;
    const QString key = prefix + Str(row, "id");
    if (!pending_rows_.contains(key)) pending_order_.push_back(key);
    pending_rows_.emplace(key, std::move(row));
  }

  // Hidden rows are subtracted from the reply's figures, clamped at zero. For example, "count" 10
  // with 3 cleared ids shows "(7)". With a total_size of 1000 and cleared sizes summing to 300,
  // the size cell is formatted from 700. With nothing cleared, the reply's own size text is used.
  long long hidden_size = 0;
  for (long long size : root.Cleared) hidden_size += size;
  const long long count = std::max(0LL, Num(delta, "count") - static_cast<long long>(root.Cleared.size()));
  const QString caption = QString("%1 (%2)").arg(Str(delta, "caption")).arg(count);
  if (root.Item->text(kFileName) != caption) root.Item->setText(kFileName, caption);
  const QString size = root.Cleared.isEmpty()
                           ? Str(delta, "total_size_text")
                           : QString::fromStdString(MySize::getFileSizeStr(
                                 std::max(0LL, Num(delta, "total_size") - hidden_size)));
  if (root.Item->text(kSize) != size) root.Item->setText(kSize, size);
  if (QAction* clear = clear_actions_.value(root.Id)) {
    clear->setEnabled(delta.value("clear_enabled", false) == true && count > 0);
  }
}

// Rows whose key was removed or cleared after being queued are skipped without counting toward
// kBatchRows. For example, 1200 queued rows arrive as 500 in the call from ShowTransfers, 500 on
// the next timer tick and 200 on the third, which then stops the timer and resorts. Painting is
// suspended during insertion and restored to its previous state afterward.
void TTransferStatusPage::AddBatch() {
  const bool was_updating = tree_->updatesEnabled();
  tree_->setUpdatesEnabled(false);
  for (int added = 0; added < kBatchRows && !pending_order_.empty();) {
    const QString key = pending_order_.front();
    pending_order_.pop_front();
    auto pending = pending_rows_.find(key);
    if (pending == pending_rows_.end()) continue;  // removed or cleared meanwhile
    const json row = std::move(pending.value());
    pending_rows_.erase(pending);
    // The text before ':' is the root index; the row id itself comes from the json.
    const int index = key.section(':', 0, 0).toInt();
    TRootState& root = roots_[static_cast<std::size_t>(index)];
    // A root opens when its first rows come; a root the user closed stays closed.
    if (root.Rows.isEmpty()) root.Item->setExpanded(true);
    const QStringList cells = RowCells(row);
    auto* item = new TSortableTreeItem(root.Item, cells);
    item->setData(0, kPathRole, Str(row, "path"));
    item->setData(0, kSizeRole, Num(row, "size"));
    item->setIcon(0, icons_.IconByFileExt(cells[kFileName]));
    root.Rows.insert(Str(row, "id"), item);
    ++added;
  }
  tree_->setUpdatesEnabled(was_updating);
  // Once pending_rows_ is empty, any keys left in pending_order_ are stale, so the deque is
  // cleared.
  if (pending_rows_.isEmpty()) {
    pending_order_.clear();
    batch_timer_->stop();
    Resort();
  } else if (!batch_timer_->isActive()) {
    batch_timer_->start();
  }
}

// Returns without sorting while SortTag gives 0 or no column is chosen; otherwise it reapplies the
// header's current column and order.
void TTransferStatusPage::Resort() {
  const int column = tree_->header()->sortIndicatorSection();
  if (SortTag(tree_) == 0 || column < 0) return;
  tree_->sortItems(column, tree_->header()->sortIndicatorOrder());
}

// Shown rows hand their id and stored size to Cleared before their items are deleted. Rows still
// queued for this root go to Cleared with the size from their json, keyed by the id after the
// prefix; their stale order keys are later skipped by AddBatch.
void TTransferStatusPage::ClearRoot(int index) {
  TRootState& root = roots_[static_cast<std::size_t>(index)];
  for (auto it = root.Rows.begin(); it != root.Rows.end(); ++it) {
    root.Cleared.insert(it.key(), it.value()->data(0, kSizeRole).toLongLong());
    delete it.value();
  }
  root.Rows.clear();
  const QString prefix = QString::number(index) + ':';
  for (auto it = pending_rows_.begin(); it != pending_rows_.end();) {
    if (!it.key().startsWith(prefix)) {
      ++it;
      continue;
    }
    root.Cleared.insert(it.key().mid(prefix.size()), Num(it.value(), "size"));
    it = pending_rows_.erase(it);
  }
  // Keeps the text before the last " (" and appends "(0)", so "Downloads (12)" becomes "Downloads
  // (0)". A caption without " (" gives -1 here, and left(-1) keeps the whole caption.
  const QString caption = root.Item->text(kFileName);
  root.Item->setText(kFileName, caption.left(caption.lastIndexOf(" (")) + " (0)");
  root.Item->setText(kSize, QString::fromStdString(MySize::getFileSizeStr(0)));
  if (QAction* clear = clear_actions_.value(root.Id)) clear->setEnabled(false);
}

}  // namespace hw
