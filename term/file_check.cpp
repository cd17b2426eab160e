// SPDX-License-Identifier: MIT
#include "term/file_check.h"

#include "program/bridge.h"
#include "program/control_characters.h"
#include "program/exit_status.h"
#include "program/file_codec.h"
#include "text/limits.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace pecharin::term {

namespace {

using knowledge::FindingKind;

std::string Number(std::size_t n) { return std::to_string(n); }

// Names in a finding are in Shift-JIS, while the report is UTF-8 throughout, so they are converted
// here.
std::string Quoted(const std::string& sjis) { return "「" + program::SjisToUtf8(sjis) + "」"; }

// "（…読み込まれません）", with the lines of a run of more than one.
std::string NotRead(const knowledge::Finding& finding, std::string_view what) {
  std::string text = "（" + std::string(what) + "読み込まれません";
  if (finding.count > 1 && finding.lastLine > finding.line) {
    text += "。" + Number(finding.lastLine) + "行目までの" + Number(finding.count) + "行";
  }
  return text + "）";
}

// Gives the sentence alone, without file name or line number, which FormatCheck puts in front.
// Which of name, otherLine, column and count are read depends on the kind, so a finding has to
// carry those its kind uses here. The encoding matters only for InvalidBytes, where it names the
// character set.
std::string Describe(const knowledge::Finding& finding, knowledge::FileEncoding encoding) {
  const bool utf8 = encoding != knowledge::FileEncoding::ShiftJis;
  // There is no default, so a compiler that warns about unhandled enumerators can point at a kind
  // added later. Such a kind needs a case in KindName too; without one the text is empty.
  switch (finding.kind) {
    case FindingKind::ResponsesBeforeAnyCategory:
      return "最初のカテゴリより前の返事です" + NotRead(finding, "");
    case FindingKind::ResponsesAfterEmptyLine:
      return "空行のあとの返事です" + NotRead(finding, "");
    case FindingKind::MarkerOnly:
      return "返事の印（全角の空白）だけの行です（読み込まれません）";
    case FindingKind::OverTwentyNine:
      return "返事が29を超えています" + NotRead(finding, "このカテゴリの30番目以降は");
    case FindingKind::BlockOverThirty:
      return "ひとつのカテゴリ行の下に返事の行が30を超えています" + NotRead(finding, "31番目以降の行は");
    case FindingKind::DuplicateResponse:
      return "同じ返事が" + Number(finding.otherLine) + "行目にあります（読み込まれません）";
    case FindingKind::OverFiveHundred:
      return "カテゴリが500を超えています（" + Quoted(finding.name) + "から後の" + Number(finding.count) +
             "カテゴリは読み込まれません）";
    case FindingKind::CategoryWithoutResponses:
      return "カテゴリ" + Quoted(finding.name) + "に返事がありません（読み込まれません）";
    case FindingKind::EmptyLine:
      return "空行です（読み込まれません）";
    case FindingKind::InvalidBytes:
      return std::string(utf8 ? "UTF-8" : "Shift-JIS") + " の文字ではないバイトがあります（" +
             Number(finding.column) + "バイト目。会話では〓になります）";
    case FindingKind::NotKnowledgeText:
      return "Shift-JIS か UTF-8 の知識ファイルではありません（ぺちゃりんは読み込まず、保存もしません）";
    case FindingKind::TooLarge:
      return "大きすぎます（Shift-JIS で改行を CR LF として数えて " +
             Number(text::MaxKnowledgeBytes / (1024 * 1024)) +
             " MB を超えるファイルは、UTF-8 や LF のファイルも、ぺちゃりんは読み込まず、保存もしません）";
    case FindingKind::MergedBlock:
      return "カテゴリ" + Quoted(finding.name) + "は" + Number(finding.otherLine) +
             "行目にもあります（返事はひとつのカテゴリにまとめられます）";
    case FindingKind::BeyondCodePage932:
      return "Shift-JIS にない文字があります（会話では〓になりますが、ファイルにはそのまま残ります）";
    case FindingKind::NotUtf8:
      return "UTF-8 として正しくないバイトがあるので（" + Number(finding.column) +
             "バイト目）、Shift-JIS として読みます";
    case FindingKind::LeadingHalfWidthSpace:
      return "カテゴリ" + Quoted(finding.name) + "は半角の空白で始まっています（返事の印は全角の空白です）";
    case FindingKind::MarkedLinesWithoutDictionary:
      // The sentence has already opened its bracket, so the one NotRead starts with is cut off,
      // and the closing one it ends with serves both. The bracket takes several bytes in UTF-8,
      // hence the length of the literal and not 1.
      return "空行のあとの印のついた返事です（＠言葉の探しかたに「辞書」が無いので" +
             NotRead(finding, "").substr(std::string_view("（").size());
    case FindingKind::MarkedOverTwentyNine:
      return "同じ印の行が29を超えています" + NotRead(finding, "このカテゴリの30番目以降は");
    case FindingKind::UnusedMark:
      return "知らない印か、" + Quoted(finding.name) +
             "の下では使われない印の行です（ファイルには残りますが、使われません）";
    case FindingKind::MarkedLinesOnly:
      return "カテゴリ" + Quoted(finding.name) +
             "には印のついた返事しかありません（ふつうの返事もひとつは書いてください。辞書が使えないときは答えません）";
    case FindingKind::CategoryKeptApart:
      return "カテゴリ" + Quoted(finding.name) + "は" + Number(finding.otherLine) +
             "行目のカテゴリと Shift-JIS "
             "では同じになりますが、書いたとおり別に残ります（会話ではひとつのカテゴリです）";
    case FindingKind::ResponseKeptApart:
      return "返事は" + Number(finding.otherLine) +
             "行目の返事と Shift-JIS "
             "では同じになりますが、書いたとおりに残ります（会話ではひとつの返事です）";
  }
  return std::string();
}

// What the findings of a kind are, for the line that counts the ones not listed.
std::string KindName(FindingKind kind) {
  // Each text is a noun phrase, because FormatCheck sets it between "ほかにも" and "が … 件あります". A full
  // sentence as in Describe would not fit there.
  switch (kind) {
    case FindingKind::ResponsesBeforeAnyCategory:
      return "最初のカテゴリより前の返事";
    case FindingKind::ResponsesAfterEmptyLine:
      return "空行のあとの返事";
    case FindingKind::MarkerOnly:
      return "返事の印だけの行";
    case FindingKind::OverTwentyNine:
      return "29を超える返事";
    case FindingKind::BlockOverThirty:
      return "ひとつのカテゴリ行の下の30を超える返事の行";
    case FindingKind::DuplicateResponse:
      return "同じ返事";
    case FindingKind::OverFiveHundred:
      return "500を超えるカテゴリ";
    case FindingKind::CategoryWithoutResponses:
      return "返事のないカテゴリ";
    case FindingKind::EmptyLine:
      return "空行";
    case FindingKind::InvalidBytes:
      return "文字ではないバイト";
    // These two share a text, as both refuse the file as a whole and not a line in it.
    case FindingKind::NotKnowledgeText:
    case FindingKind::TooLarge:
      return "読み込まれないファイル";
    case FindingKind::MergedBlock:
      return "ひとつにまとめられるカテゴリ";
    case FindingKind::BeyondCodePage932:
      return "Shift-JIS にない文字";
    case FindingKind::NotUtf8:
      return "UTF-8 として正しくないバイト";
    case FindingKind::LeadingHalfWidthSpace:
      return "半角の空白で始まるカテゴリ";
    case FindingKind::MarkedLinesWithoutDictionary:
      return "「辞書」の無いファイルの印のついた返事";
    case FindingKind::MarkedOverTwentyNine:
      return "29を超える同じ印の行";
    case FindingKind::UnusedMark:
      return "使われない印の行";
    case FindingKind::MarkedLinesOnly:
      return "印のついた返事しかないカテゴリ";
    case FindingKind::CategoryKeptApart:
      return "書いたとおり別に残るカテゴリ";
    case FindingKind::ResponseKeptApart:
      return "書いたとおりに残る返事";
  }
  return std::string();
}

std::string EncodingName(knowledge::FileEncoding encoding) {
  switch (encoding) {
    case knowledge::FileEncoding::ShiftJis:
      return "Shift-JIS";
    case knowledge::FileEncoding::Utf8:
      return "UTF-8";
    case knowledge::FileEncoding::Utf8WithBom:
      return "UTF-8（BOM つき）";
  }
  return std::string();
}

std::string LineEndsName(const knowledge::LineEndCounts& ends, std::size_t lines) {
  std::string name;
  // The mixed case has to be tested first, since either count alone would match one of the simpler
  // branches. Only this case shows the numbers, for instance 10 lines with CR LF and 2 with LF.
  if (ends.crLf > 0 && ends.lf > 0) {
    name = "CR LF と LF が混ざっています（CR LF " + Number(ends.crLf) + "行、LF " + Number(ends.lf) + "行）";
  } else if (ends.crLf > 0) {
    name = "CR LF";
  } else if (ends.lf > 0) {
    name = "LF";
  } else {
    name = "なし";
  }
  // A text of a single line without a line end already reads "なし", so the remark would say the
  // same thing twice; it is kept for files with more lines.
  if (!ends.lastLineEnded && lines > 1) name += "、最後の行には改行なし";
  return name;
}

}  // namespace

// Every line of the report starts with the name, so the reports of several files can follow each
// other and still be told apart. The order is encoding and line ends, the findings, the counts of
// findings not listed, the totals, and last the number of losses.
std::string FormatCheck(const std::string& name, const knowledge::KnowledgeCheck& check) {
  std::string out;
  const bool refused = !check.findings.empty() && check.findings.front().line == 0;
  // A file refused for its size gets no line on encoding and line ends; one refused for another
  // reason still does.
  if (!refused || check.findings.front().kind != FindingKind::TooLarge) {
    out += name + ": 文字コード " + EncodingName(check.encoding) + "、改行 " +
           LineEndsName(check.lineEnds, check.lines) + "\n";
  }
  for (const knowledge::Finding& finding : check.findings) {
    out += name + (finding.line > 0 ? ":" + Number(finding.line) : std::string()) + ": " +
           Describe(finding, check.encoding) + "\n";
  }
  // Not every kind means that something is lost, so IsLoss decides whether the note that the rest
  // is not read is added.
  for (const knowledge::MoreFindings& more : check.more) {
    out += name + ": ほかにも" + KindName(more.kind) + "が " + Number(more.count) + " 件あります（" +
           Number(more.lastLine) + "行目まで" + (knowledge::IsLoss(more.kind) ? "。読み込まれません" : "") +
           "）\n";
  }
  const std::size_t losses = knowledge::CountLosses(check);
  // Totals would describe knowledge that a load does not take in, so a refused file goes straight
  // to the closing line.
  if (!refused) {
    out += name + ": カテゴリ " + Number(static_cast<std::size_t>(check.categories)) + "（空き " +
           Number(static_cast<std::size_t>(check.freeRows)) + "）、返事 " +
           Number(static_cast<std::size_t>(check.responses)) +
           (check.dictionary ? "、印の返事 " + Number(static_cast<std::size_t>(check.stanceReplies)) + "、別名 " +
                                   Number(static_cast<std::size_t>(check.otherNames))
                             : std::string()) +
           "\n";
  }
  out += name + (losses == 0 ? ": 読み込まれない行はありません\n"
                             : ": 読み込まれないものが " + Number(losses) + " 件あります\n");
  return out;
}

// The files are independent: a problem with one sets the status and the next is still checked. The
// status never goes back to normal, so one bad file among many decides the result.
int CheckFiles(const std::vector<std::string>& paths) {
  const program::FileCodec codec;
  int status = program::NormalEndStatus;
  for (const std::string& path : paths) {
    // A fresh result for each path keeps the findings of one file out of the report of the next.
    knowledge::KnowledgeCheck check;
    std::string report;
    knowledge::CheckFileResult checked = knowledge::CheckFileResult::Unreadable;
    try {
      checked = knowledge::CheckKnowledgeFile(path, codec, check);
    } catch (const std::bad_alloc&) {
      // The next file may still fit.
      std::fwrite(path.data(), 1, path.size(), stdout);
      // The message is written in pieces, from the path and a literal, because joining them into a
      // string would ask for memory that has just run out.
      std::fputs(": メモリが足りないので点検できません\n", stdout);
      status = program::UnusableFilesStatus;
      continue;
    }
    switch (checked) {
      case knowledge::CheckFileResult::Checked:
        report = FormatCheck(path, check);
        // A file that could be read can still set the status: it stays normal only if a load would
        // keep everything.
        if (!knowledge::KeepsEverything(check)) status = program::UnusableFilesStatus;
        break;
      case knowledge::CheckFileResult::Missing:
        report = path + ": ファイルがありません\n";
        status = program::UnusableFilesStatus;
        break;
      case knowledge::CheckFileResult::Unreadable:
        report = path + ": ファイルが読めません\n";
        status = program::UnusableFilesStatus;
        break;
    }
    // The path and the names quoted from the file can hold control characters, so the finished
    // report is marked as a whole before it reaches the terminal.
    program::MarkControlCharacters(report);
    std::fwrite(report.data(), 1, report.size(), stdout);
  }
  // Lost output counts only while the status is still normal; a problem found in a file takes
  // precedence, as the help says of status 1.
  if (std::fflush(stdout) != 0)
    status = status == program::NormalEndStatus ? program::LostOutputStatus : status;
  return status;
}

}  // namespace pecharin::term
