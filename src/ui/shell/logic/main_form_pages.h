// The pages of the main window in index order (the index is saved and carried
// by the tool-bar buttons), and the navigation rule of the "Restore" button,
// which opens the restore dialog until the restore page has been shown once.
// Plain values; not thread-safe.
#pragma once

namespace hw {

enum class MainPage : int {
  Backup = 0,
  CloudStatus = 1,
  TransferStatus = 2,
  FileSearch = 3,
  Restore = 4,
  FileTransfer = 5,
  FileSharing = 6,
};

inline constexpr int kMainPageCount = 7;

// A saved index outside the pages reads as the backup page.
inline MainPage ToMainPage(long long index) {
  return index >= 0 && index < kMainPageCount ? static_cast<MainPage>(index) : MainPage::Backup;
}

class TRestoreButtonMode {
 public:
  // True once the restore page was shown: the button then shows that page.
  bool IsPageButton() const { return page_shown_; }
  void RestorePageShown() { page_shown_ = true; }

 private:
  bool page_shown_ = false;
};

}  // namespace hw
