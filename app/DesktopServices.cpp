#include "DesktopServices.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/services/LocalNotificationService.h"

extern char** environ;

namespace desktop {
namespace {

// Returns true once the opener has started, not once the link is open; a later failure shows only
// in the log.
bool OpenWithSystem(const std::string& url) {
  // An argument starting with '-' would be read as an option of the opener.
  if (url.empty() || url.front() == '-') {
    engine::Log::Warning("Not opening the link \"" + url + "\"");
    return false;
  }
  std::string program = "xdg-open";
  // argv needs writable char pointers, so the program name and the link are copied into local
  // strings that live past the spawn call.
  std::string link = url;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message is made from that value and not
  // from errno.
  const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::Log::Warning("Could not start xdg-open: " + std::string(strerror(error)));
    return false;
  }
  engine::Log::Info("Opening " + url + " with xdg-open");
  // The opener hands the link on and ends; its end is awaited aside, so the frame never waits.
  std::thread([pid, url] {
    // Waiting also reaps the child, which would otherwise stay a zombie until the game ends. The
    // pid and link are captured by value because the caller has returned by then.
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return;
    if (!WIFEXITED(status))
      engine::Log::Warning("xdg-open ended abnormally opening " + url);
    else if (WEXITSTATUS(status) != 0)
      engine::Log::Warning("xdg-open could not open " + url + " (exit " + std::to_string(WEXITSTATUS(status)) + ")");
  }).detach();
  return true;
}

// The few libnotify and GObject calls the reminders need, looked up at run time.
struct LibNotify {
  using Init = int (*)(const char*);
  using New = void* (*)(const char*, const char*, const char*);
  using Show = int (*)(void*, void**);
  using Unref = void (*)(void*);
  using ErrorFree = void (*)(void*);
  Init init = nullptr;
  New make = nullptr;
  Show show = nullptr;
  Unref unref = nullptr;
  ErrorFree errorFree = nullptr;
  // Set at the first refusal that carries an error, so a service that keeps refusing logs one
  // warning and not one per reminder.
  bool reportedFailure = false;

  bool Load() {
    // The handle is not closed, as the function pointers are valid only while the library stays
    // loaded. dlsym on it also searches the library's dependencies, which is how the two GLib
    // functions are found.
    void* lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    init = reinterpret_cast<Init>(dlsym(lib, "notify_init"));
    make = reinterpret_cast<New>(dlsym(lib, "notify_notification_new"));
    show = reinterpret_cast<Show>(dlsym(lib, "notify_notification_show"));
    unref = reinterpret_cast<Unref>(dlsym(lib, "g_object_unref"));
    errorFree = reinterpret_cast<ErrorFree>(dlsym(lib, "g_error_free"));
    // The null checks must come first: && stops at a missing function, so init is called only when
    // the whole table is filled.
    return init != nullptr && make != nullptr && show != nullptr && unref != nullptr && errorFree != nullptr &&
           init("Vantile") != 0;
  }

  bool Post(const Vantile::LocalNotificationService::Notification& n) {
    void* notification = make(n.title.c_str(), n.text.c_str(), nullptr);
    if (notification == nullptr) return false;
    void* error = nullptr;
    const bool shown = show(notification, &error) != 0;
    // The notification is released whether or not it was shown. The error is a separate object,
    // still readable here and freed below.
    unref(notification);
    if (error != nullptr) {
      // GError: a quark, a code, then the message.
      struct GErrorView {
        unsigned domain;
        int code;
        char* message;
      };
      if (!reportedFailure)
        engine::Log::Warning(std::string("The desktop's notification service refused a reminder: ") +
                             static_cast<GErrorView*>(error)->message);
      reportedFailure = true;
      errorFree(error);
    }
    return shown;
  }
};

// libnotify brings glib and dbus with it (dbus may even try to start a session bus), some
// milliseconds that no first frame should wait for: it is loaded when the first reminder falls due.
bool PostReminder(const Vantile::LocalNotificationService::Notification& n) {
  static LibNotify notify;
  static const bool loaded = [] {
    const bool ok = notify.Load();
    if (ok)
      engine::Log::Info("Reminders show through the desktop's notification service");
    else
      engine::Log::Info("No desktop notification library (libnotify.so.4); reminders are only logged");
    return ok;
  }();
  return loaded && notify.Post(n);
}

}  // namespace

void InstallDesktopServices() {
  engine::Application::SetUrlHandler(&OpenWithSystem);
  Vantile::LocalNotificationService::SetPoster(&PostReminder);
}

}  // namespace desktop
