#include "shell/overdue_notice.h"

#include <string>

#include "loans/loans.h"
#include "platform/base/runtime_error.h"
#include "platform/screen/screen.h"

namespace reelbase::shell {

namespace {

constexpr int NoticeRow = 25;

std::string noticeText(std::int64_t overdue) {
  std::string count = std::to_string(overdue);
  return overdue == 1 ? " 1 loan is overdue: F8 shows the loans "
                      : " " + count + " loans are overdue: F8 shows the loans ";
}

}  // namespace

void showOverdueNotice(Context& ctx) {
  std::int64_t overdue = 0;
  try {
    overdue = loans::overdueCount(ctx.database, ctx.clock.today());
  } catch (const platform::RuntimeError&) {
    // A catalogue that cannot be read now is told by the first command that opens it.
  }
  ctx.closeAll();
  if (overdue == 0) return;
  auto text = noticeText(overdue);
  int column = (platform::Screen::Columns - static_cast<int>(text.size())) / 2 + 1;
  ctx.kit.screen().write(NoticeRow, column, text, platform::colour::Black, platform::colour::White);
}

}  // namespace reelbase::shell
