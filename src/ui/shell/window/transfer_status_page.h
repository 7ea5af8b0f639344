// Page 2 of the main window: the transfer tree with its eight fixed roots (each
// with its row count and total size), the rows of every root, and the buttons
// that collapse, expand and clear it. Shows "transfers" replies as
// TTransferListDelta makes them, so a refresh touches only the rows that
// changed, and new rows arrive in batches: a long history never stalls the
// window. The roots keep their order whatever column the rows are sorted by.
// Interface thread only.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>
#include <deque>
#include <nlohmann/json.hpp>
#include <vector>

class QAction;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace hw {

class ShellIcons;

class TTransferStatusPage : public QWidget {
  Q_OBJECT
 public:
  enum Column { kFileName = 0, kLocation, kSize, kPercentage, kType, kStatus, kSpeed, kTime, kColumnCount };
  static constexpr int kBatchRows = 500;

  // `icons` outlives the page.
  explicit TTransferStatusPage(ShellIcons& icons, QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return tree_; }
  QToolBar* ToolBar() const { return bar_; }
  // null for an unknown root.
  QTreeWidgetItem* Root(const QString& root_id) const;
  QAction* ClearAction(const QString& root_id) const { return clear_actions_.value(root_id); }

  // A reply made by TTransferListDelta::Make.
  void ShowTransfers(nlohmann::json&& delta);
  // Rows still waiting for their batch.
  bool IsFilling() const { return !pending_rows_.isEmpty(); }

 signals:
  // The user cleared a root's records (its rows are already gone from the view).
  void ClearClicked(const QString& root_id);
  void ExplorerClicked(const QString& path);

 private:
  struct TRootState {
    QString Id;
    QTreeWidgetItem* Item = nullptr;
    QHash<QString, QTreeWidgetItem*> Rows;  // by row id
    // Cleared here (id -> size) until the program drops them too.
    QHash<QString, long long> Cleared;
  };

  void ClearRoot(int index);
  void ShowRoot(TRootState& root, int index, nlohmann::json& delta);
  void AddBatch();
  void Resort();

  ShellIcons& icons_;
  QToolBar* bar_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QTimer* batch_timer_ = nullptr;
  std::vector<TRootState> roots_;
  QHash<QString, QAction*> clear_actions_;
  QAction* explorer_ = nullptr;
  // Rows waiting for their batch, by root index and row id, and their order.
  QHash<QString, nlohmann::json> pending_rows_;
  std::deque<QString> pending_order_;
};

}  // namespace hw
