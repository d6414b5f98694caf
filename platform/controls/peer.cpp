/*
 * Provides the fallback window system used until a real one is installed, and the process-wide
 * accessors for it. The headless system makes no peers and keeps posted work in a queue. It runs
 * that work in rounds and reports one fixed monitor. WindowSystem() returns the installed system
 * when there is one, else a function-local static created on first use.
 */
#include "platform/controls/peer.h"

#include <deque>

#include "platform/controls/form.h"
#include "platform/rtl/exception.h"

namespace plat {

namespace {

class THeadlessWindowSystem final : public TWindowSystem {
 public:
  std::unique_ptr<TControlPeer> CreatePeer(TControl&) override { return nullptr; }
  void ProcessMessages() override {
    // Work posted while running waits for the next round, as in a message loop.
    std::deque<std::function<void()>> batch;
    // Swapping the queue out lets work that posts more work finish this round, without the loop
    // growing while it is iterated.
    batch.swap(posted_);
    for (auto& work : batch) work();
  }
  // Posted work is the only thing that can change state here, so the loop stops once the queue is
  // empty, even when done() still fails.
  void RunUntil(const std::function<bool()>& done) override {
    while (!done() && !posted_.empty()) ProcessMessages();
  }
  // on_start runs first and may post work or set ModalResult. The queue is then drained, and if
  // ModalResult is still zero, nothing is left that could end the loop, so an exception is thrown.
  void RunModal(TCustomForm& form, const std::function<void()>& on_start) override {
    on_start();
    while (form.ModalResult() == 0 && !posted_.empty()) ProcessMessages();
    if (form.ModalResult() == 0) {
      throw EInvalidOperation("Cannot wait for a modal window without a window system");
    }
  }
  void Post(std::function<void()> work) override { posted_.push_back(std::move(work)); }
  void SetCursor(int) override {}
  std::vector<TMonitorInfo> Monitors() override {
    // The work area is 40 pixels shorter than the monitor's bounds.
    return {{Bounds(0, 0, 1280, 1024), Bounds(0, 0, 1280, 984), true}};
  }

 private:
  std::deque<std::function<void()>> posted_;
};

THeadlessWindowSystem& Headless() {
  static THeadlessWindowSystem ws;
  return ws;
}

// Null means headless. The pointer does not own the installed system.
TWindowSystem* g_window_system = nullptr;

}  // namespace

TWindowSystem& WindowSystem() {
  return g_window_system != nullptr ? *g_window_system : Headless();
}

// Returning the previous system lets a caller restore it later.
TWindowSystem* SetWindowSystem(TWindowSystem* ws) {
  TWindowSystem* old = g_window_system;
  g_window_system = ws;
  return old;
}

bool HasWindowSystem() {
  return g_window_system != nullptr;
}

}  // namespace plat
