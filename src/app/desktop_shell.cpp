/*
 * Runs the desktop window on a Qt event loop and lets other threads reach it only through queued
 * calls. Run builds the window, starts the core on a timer, and publishes the window in window_
 * under window_mutex_. It also starts a thread that turns Show and Exit events into queued calls.
 * After the loop returns, it ends that thread, withdraws window_, and frees the window and then
 * the core. Capture posts its work to the window under the same mutex and blocks on a promise, so
 * it cannot work when called on the loop's own thread.
 */
#include "app/desktop_shell.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMetaObject>
#include <QPixmap>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>

#include "app/main_window_core.h"
#include "core/settings/settings_singletons.h"
#include "core/util/app_paths.h"
#include "ui/shell/settings/frm_setting_dialog.h"
#include "ui/shell/settings/network_menu.h"
#include "ui/shell/settings/settings_shell_link.h"
#include "ui/shell/window/app_icon.h"
#include "ui/shell/window/frm_main_form.h"

namespace hw {

namespace {

using control::ErrorReply;
using control::Json;
using control::OkReply;

constexpr auto kStartTimer = std::chrono::milliseconds(500);
constexpr auto kEventWait = std::chrono::milliseconds(1000);
constexpr auto kCaptureWait = std::chrono::seconds(15);

// The control entry points, served in-process exactly as "hoardwell ctl" is.
class TDispatcherBackend : public TShellBackend {
 public:
  explicit TDispatcherBackend(control::ControlDispatcher& dispatcher) : dispatcher_(dispatcher) {}
  nlohmann::json Request(const nlohmann::json& request) override { return dispatcher_.Dispatch(request); }

 private:
  control::ControlDispatcher& dispatcher_;
};

// Only a plain file name: the picture always lands in the data folder's "captures".
// Letters, digits, "_", "-" and "." (not first), at most 64 before ".png".
bool IsCaptureName(const std::string& name) {
  constexpr std::string_view kSuffix = ".png";
  // The whole name must be 5 to 68 characters and end in ".png", so ".png" alone and over-long
  // names fail before any character is checked.
  if (name.size() <= kSuffix.size() || name.size() > 64 + kSuffix.size() || !name.ends_with(kSuffix)) return false;
  const std::string_view stem(name.data(), name.size() - kSuffix.size());
  const auto allowed = [](char c, bool first) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           (c == '.' && !first);
  };
  for (std::size_t i = 0; i < stem.size(); ++i) {
    if (!allowed(stem[i], i == 0)) return false;
  }
  return true;
}

class TDesktopShellRunner : public TShellRunner {
 public:
  void RegisterCommands(control::ControlDispatcher& dispatcher, AppContext& context) override {
    dispatcher.Register("shell_capture", [this, &context](const Json& args) { return Capture(context, args); });
  }

  int Run(AppContext& context, control::ControlDispatcher& dispatcher) override;

 private:
  Json Capture(AppContext& context, const Json& args);

  std::mutex window_mutex_;
  // Read and written only under window_mutex_, since Capture may be called on a thread other than
  // the loop's.
  TfrmMainForm* window_ = nullptr;  // while the event loop runs
};

Json TDesktopShellRunner::Capture(AppContext& context, const Json& args) {
  const auto file = args.find("file");
  if (file == args.end() || !file->is_string() || !IsCaptureName(file->get<std::string>())) {
    return ErrorReply("shell capture needs a file name such as page0.png");
  }
  int page = -1;
  if (auto it = args.find("page"); it != args.end()) {
    // The page must be an integer below kMainPageCount. Without a page, whatever page is showing
    // is captured.
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() >= kMainPageCount) {
      return ErrorReply("The page is a number from 0 to 6");
    }
    page = static_cast<int>(it->get<long long>());
  }
  const std::filesystem::path folder = std::filesystem::path(context.options.data_folder) / "captures";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string target = (folder / file->get<std::string>()).string();

  // The promise sits in a shared_ptr so the queued lambdas can still set it after a timeout has
  // made this call return.
  auto result = std::make_shared<std::promise<std::string>>();
  auto done = result->get_future();
  {
    // Holding the lock across the post keeps Run from clearing window_ between the null check and
    // invokeMethod.
    std::lock_guard lock(window_mutex_);
    if (window_ == nullptr) return ErrorReply("The window is not shown");
    TfrmMainForm* window = window_;
    QMetaObject::invokeMethod(
        window,
        [window, page, target, result] {
          // Restore has its own entry that opens the restore-file page. Other pages go through
          // ShowPage, and -1 leaves the page as it is.
          if (page == static_cast<int>(MainPage::Restore)) {
            window->ShowRestoreFilePage();
          } else if (page >= 0) {
            window->ShowPage(static_cast<MainPage>(page));
          }
          window->ShowRequest();
          window->RefreshNow([window, target, result] {
            const QImage image = window->grab().toImage();
            // The PNG is first written beside the target with ".part" and then renamed, so the
            // requested name appears only once the picture is fully written.
            const QString aside = QString::fromStdString(target + ".part");
            std::error_code rename_error;
            if (!image.save(aside, "PNG")) {
              result->set_value("The picture could not be written");
              return;
            }
            std::filesystem::rename(aside.toStdString(), target, rename_error);
            result->set_value(rename_error ? "The picture could not be written" : "");
          });
        },
        Qt::QueuedConnection);
  }
  // After kCaptureWait the caller gets an error even if the picture is written later.
  if (done.wait_for(kCaptureWait) != std::future_status::ready) return ErrorReply("The window did not answer");
  try {
    const std::string error = done.get();
    if (!error.empty()) return ErrorReply(error);
  } catch (const std::future_error&) {
    return ErrorReply("The window closed before the picture was taken");
  }
  return OkReply({{"path", target}});
}

int TDesktopShellRunner::Run(AppContext& context, control::ControlDispatcher& dispatcher) {
  static char program_name[] = "hoardwell";
  // QApplication keeps references to argc and argv, so both live for the whole of Run and the name
  // is static.
  int argc = 1;
  char* argv[] = {program_name, nullptr};
  QApplication app(argc, argv);
  QApplication::setApplicationName("Hoardwell");
  QApplication::setApplicationVersion(HW_VERSION);
  // Hiding or closing the window does not stop the loop; end_program's quit does.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(HoardwellAppIcon());

  TDispatcherBackend backend(dispatcher);
  TMainWindowCore core(context);
  context.status.Set(AppState::WindowOnly);

  TMainFormOptions options;
  options.SettingsPath = MyIniFile::getIniFilePath();
  options.ConfirmBeforeExit = [] {
    return ApplicationSettingInfo != nullptr && ApplicationSettingInfo->get().IsShowDialogBeforeExist;
  };
  // Both need the core's settings form, so they come with the core; the
  // window owns them and goes before the core.
  TfrmSettingDialog* settings_dialog = nullptr;
  // settings_dialog is captured by reference, so the callback does nothing until the timer builds
  // the dialog, and does nothing again once Run resets it to null.
  options.OpenSettings = [&settings_dialog](QWidget* parent, TSettingPage page, const QString& field) {
    if (settings_dialog != nullptr) settings_dialog->OpenAt(parent, page, field);
  };
  auto window = std::make_unique<TfrmMainForm>(backend, options);
  auto add_settings_window = [&] {
    TfrmSetting* form = core.SettingForm();
    // The dialog is built once, and not at all while the core has no settings form.
    if (form == nullptr || settings_dialog != nullptr) return;
    TfrmMainForm* parent = window.get();
    settings_dialog = new TfrmSettingDialog(*form, parent);
    auto open_network = [&settings_dialog, parent] {
      if (settings_dialog != nullptr) settings_dialog->OpenAt(parent, TSettingPage::Network);
    };
    // The join and connect windows are not built yet: both choices lead to the network page.
    TNetworkMenuCommands commands{open_network, open_network, open_network};
    auto* remote = new QMenu(parent);
    auto* network_menu = new TNetworkMenu(*form, remote, std::move(commands), MessageBoxConfirm(parent), parent);
    LinkSettingsWindowAndNetworkMenu(*settings_dialog, *network_menu);
    parent->SetNetworkMenu(network_menu->LocalNetworkAction(), remote);
  };

  bool ending = false;
  auto end_program = [&] {
    // ExitConfirmed, Closed and an Exit event can all arrive, and the flag makes only the first
    // one do the work.
    if (ending) return;
    ending = true;
    window->hide();
    // Exit goes to the core only if it was started; before the timer fires, the program just
    // quits.
    if (core.IsCoreStarted()) core.ExitCommand();
    QApplication::quit();
  };
  QObject::connect(window.get(), &TfrmMainForm::ExitConfirmed, window.get(), end_program);
  // Closing the window before the core started ends the program.
  QObject::connect(window.get(), &TfrmMainForm::Closed, window.get(), end_program);
  // If the window was closed within the first half second, the core is never started.
  QTimer::singleShot(kStartTimer, window.get(), [&] {
    if (ending) return;
    core.StartCore();
    add_settings_window();
    window->SetCoreRunning(true);
  });
  window->ShowAtStart(context.options.start_hidden);
  {
    std::lock_guard lock(window_mutex_);
    window_ = window.get();
  }

  // Show and exit requests come from the control socket and stop signals.
  TfrmMainForm* target = window.get();
  std::thread events([&context, target, &end_program] {
    while (true) {
      // Waits up to kEventWait per round. A Show is posted to the window and the thread keeps
      // waiting, while an Exit is posted and ends the thread.
      const MainEvents::Event event = context.events.Wait(kEventWait);
      if (event == MainEvents::Event::Show) {
        QMetaObject::invokeMethod(target, [target] { target->ShowRequest(); }, Qt::QueuedConnection);
      } else if (event == MainEvents::Event::Exit) {
        QMetaObject::invokeMethod(target, [&end_program] { end_program(); }, Qt::QueuedConnection);
        return;
      }
    }
  });

  QApplication::exec();

  // Exit is final: it also ends the event thread when the window ended the loop.
  context.events.RequestExit();
  // The RequestExit just before this wakes the thread with Exit if the window itself ended the
  // loop, so join does not block. The join comes before window_ is cleared and the window freed,
  // because the thread posts to that window.
  events.join();
  {
    std::lock_guard lock(window_mutex_);
    window_ = nullptr;
  }
  settings_dialog = nullptr;
  window.reset();  // writes the layout; frees the settings window before the form it edits
  core.DestroyCore();
  return 0;
}

}  // namespace

std::unique_ptr<TShellRunner> MakeDesktopShellRunner() { return std::make_unique<TDesktopShellRunner>(); }

}  // namespace hw
