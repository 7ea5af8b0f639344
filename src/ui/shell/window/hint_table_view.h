// A table view that shows a hint in its middle while it has no rows (the
// "drag and drop here" texts of the drop targets). Interface thread only.
#pragma once

#include <QString>
#include <QTableView>

namespace hw {

class THintTableView : public QTableView {
  Q_OBJECT
 public:
  explicit THintTableView(QWidget* parent = nullptr);
  void SetEmptyHint(const QString& hint);
  const QString& EmptyHint() const { return hint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString hint_;
};

}  // namespace hw
