// Page 1 of the main window: the computers holding and offering space, with
// the show-type filter ("Online", "MyBackup", "OnlineAndMyBackup", "All"), the
// space totals and the chart. Shows "peers" replies. Interface thread only.
#pragma once

#include <QString>
#include <QWidget>
#include <nlohmann/json.hpp>

class QAction;
class QLabel;
class QPieSeries;
class QChart;

namespace hw {

class TRowsTableModel;
class THintTableView;

class TCloudStatusPage : public QWidget {
  Q_OBJECT
 public:
  explicit TCloudStatusPage(QWidget* parent = nullptr);

  void ShowPeers(const nlohmann::json& reply);
  // The stored word; an unknown one reads as "Online".
  void SetShowType(const QString& word);
  QString ShowType() const { return show_type_; }
  TRowsTableModel* Model() const { return model_; }
  QString ChartTitle() const;

 signals:
  void ShowTypeChanged(const QString& word);

 private:
  void Refilter();

  QAction* show_button_ = nullptr;
  TRowsTableModel* model_ = nullptr;
  THintTableView* view_ = nullptr;
  QLabel* totals_ = nullptr;
  QChart* chart_ = nullptr;
  QPieSeries* series_ = nullptr;
  QString show_type_ = "Online";
  nlohmann::json last_peers_ = nlohmann::json::array();
};

}  // namespace hw
