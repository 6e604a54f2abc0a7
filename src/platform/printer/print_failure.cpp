/*
 * Builds the printer failure exceptions and lays out their advice for a message box. boxLines
 * splits the text at each "|" into paragraphs. wrap fills each paragraph word by word into lines
 * no longer than the width. Lines past the limit are dropped, and the rest are joined back with
 * "|".
 */
#include "platform/printer/print_failure.h"

#include <vector>

namespace reelbase::platform {

PrintFailure::PrintFailure(int code, std::string subject, std::string advice, PrintRemedy remedy)
    : RuntimeError(code, std::move(subject), std::move(advice)), remedy_(remedy) {}

PrintCancelled::PrintCancelled(std::string subject)
    : PrintFailure(error::DeviceUnavailable, std::move(subject),
                   "Printing cancelled.|Nothing more goes to the printer.") {}

namespace {

// Splits at blanks, tabs and line ends; a run of them yields no empty words.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      if (!word.empty()) result.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) result.push_back(std::move(word));
  return result;
}

// Wraps one paragraph onto the end of `lines`.
void wrap(std::string_view text, std::size_t width, std::vector<std::string>& lines) {
  // Each paragraph starts on a fresh line, so a "|" begins a new line even when the line before
  // still has room.
  lines.emplace_back();
  for (std::string word : words(text)) {
    while (word.size() > width) {  // a word longer than a line is cut into pieces
      if (!lines.back().empty()) lines.emplace_back();
      // With width 56, a 130-character word becomes pieces of 56 and 56, each on its own line; the
      // 18 left over then take the normal path below on the empty line pushed after the last
      // piece.
      lines.back() = word.substr(0, width);
      word.erase(0, width);
      lines.emplace_back();
    }
    if (word.empty()) continue;
    std::string& line = lines.back();
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(word);
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
  }
  // A paragraph without words leaves no line, so "a||b" gives two lines, not three.
  if (lines.back().empty()) lines.pop_back();
}

}  // namespace

std::string boxLines(std::string_view text, std::size_t width, std::size_t maxLines) {
  std::vector<std::string> lines;
  // Uses <= so that text ending in "|", or empty text, still passes its last, empty paragraph
  // through wrap.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) bar = text.size();
    wrap(text.substr(start, bar - start), width, lines);
    start = bar + 1;
  }
  if (lines.size() > maxLines) {
    lines.resize(maxLines);
    std::string& last = lines.back();
    // Makes room for the dots within the width: a last line of 56 characters is cut to 53 before
    // "..." is added.
    if (last.size() + 3 > width) last.resize(width - 3);
    while (!last.empty() && last.back() == ' ') last.pop_back();
    last += "...";
  }
  std::string joined;
  for (const auto& line : lines) joined += (joined.empty() ? "" : "|") + line;
  return joined;
}

}  // namespace reelbase::platform
