// The message-filter hook chain, and the help call this platform cannot serve.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/dialogs.h"

namespace {

// One installed hook; its address is the HHOOK that SetWindowsHook hands to the next one.
struct Hook {
  HHOOK__ handle{};
  HOOKPROC proc = nullptr;
};

// Most recent first: the first entry runs first and passes on down the list.
std::vector<std::unique_ptr<Hook>>& Chain() {
  static std::vector<std::unique_ptr<Hook>> chain;
  return chain;
}

}  // namespace

HHOOK SetWindowsHook(int kind, HOOKPROC proc) {
  if (kind != WH_MSGFILTER || proc == nullptr) return nullptr;
  auto& chain = Chain();
  HHOOK previous = chain.empty() ? nullptr : &chain.front()->handle;
  auto hook = std::make_unique<Hook>();
  hook->proc = proc;
  chain.insert(chain.begin(), std::move(hook));
  return previous;
}

BOOL UnhookWindowsHook(int kind, HOOKPROC proc) {
  if (kind != WH_MSGFILTER) return FALSE;
  auto& chain = Chain();
  auto it = std::find_if(chain.begin(), chain.end(), [proc](const auto& h) { return h->proc == proc; });
  if (it == chain.end()) return FALSE;
  chain.erase(it);
  return TRUE;
}

LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next) {
  if (next == nullptr || *next == nullptr) return 0;
  for (const auto& hook : Chain()) {
    if (&hook->handle == *next) return hook->proc(code, wParam, lParam);
  }
  return 0;  // that hook is gone: the chain ends here
}

BOOL CallMsgFilter(LPMSG msg, int code) {
  auto& chain = Chain();
  if (chain.empty() || msg == nullptr) return FALSE;
  return chain.front()->proc(code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}

BOOL WinHelp(HWND /*hwnd*/, LPCSTR /*helpFile*/, UINT /*command*/, DWORD /*data*/) {
  return FALSE;
}
