// SPDX-License-Identifier: MIT
#include "ui/learnt_window.h"

#include "text/fixed_texts.h"
#include "ui/accessibility.h"
#include "ui/fonts.h"
#include "ui/placement.h"
#include "ui/qt_text.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace pecharin::ui {

namespace {

// Lists what a conversation has learnt and lets the user take back one line at a time. Refill
// fetches the lines from source_ into lines_ and builds one row for each in the same order, so a
// row's number is also its index in lines_. The button and the Delete key both lead to
// ForgetSelected, which hands the chosen line to forget_ and refills the list. Sorting the rows in
// the widget would break that match between row and index.
constexpr int ListWidth = 6000;
constexpr int ListHeight = 3000;
constexpr int KeywordColumnWidth = 1800;

// A keyword as the list shows it: a tag in the words of the moment it stands for
// (＠最初の挨拶 is a reply to the greeting), any other as it is.
QString ShownKeyword(const std::string& keyword) {
  struct TagWords {
    const text::FixedText& tag;
    const char* words;
  };
  static const TagWords tags[] = {
      {text::GreetingTag, "はじめのあいさつ"}, {text::FarewellTag, "おわりのあいさつ"},
      {text::PartingTag, "わかれのあいさつ"},  {text::ParryTag, "あいづち"},
      {text::RepetitionTag, "くりかえし"},     {text::EmptyLineTag, "何も言わないとき"},
  };
  for (const TagWords& t : tags) {
    // The whole keyword has to equal the tag; one that merely contains a tag is shown as it is.
    if (keyword == t.tag.sjis) return QString::fromUtf8(t.words);
  }
  return ToQString(keyword);
}

}  // namespace

// Either function may be empty: the list then stays empty, or forgetting changes nothing. What
// they capture has to outlive the window.
LearntWindow::LearntWindow(QWidget* parent, Source source, Forget forget)
    : QDialog(parent, MessageBoxFlags()), source_(std::move(source)), forget_(std::move(forget)) {
  setObjectName(QStringLiteral("LearntWindow"));
  setWindowTitle(QStringLiteral("覚えたこと"));
  RefuseMinimizing(*this);

  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("LearntCaption"));
  caption_->setTextFormat(Qt::PlainText);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("LearntList"));
  SetAccessibleTexts(*list_, QStringLiteral("覚えたこと"),
                     QStringLiteral("この会話で覚えた言葉と文。新しいものが上です"));
  list_->setFont(MinchoFont(9.75));
  list_->setColumnCount(2);
  list_->setHeaderLabels({QStringLiteral("キーワード"), QStringLiteral("覚えた文")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A sentence too long for its column ends in an ellipsis; the tooltip set in Refill holds it in
  // full.
  list_->setTextElideMode(Qt::ElideRight);
  list_->setFixedSize(Px(ListWidth), Px(ListHeight));
  list_->setColumnWidth(0, Px(KeywordColumnWidth));
  list_->header()->setStretchLastSection(true);
  // The list has the focus and gets the keys first, so Delete is caught on its way there.
  list_->installEventFilter(this);

  forgetButton_ = new QPushButton(QStringLiteral("忘れさせる(&F)"), this);
  forgetButton_->setObjectName(QStringLiteral("ForgetButton"));
  forgetButton_->setAccessibleDescription(QStringLiteral("選んだ文を忘れさせます。保存されません"));
  // QDialog would otherwise let Enter press this button, and a line could be forgotten by
  // accident.
  forgetButton_->setAutoDefault(false);
  close_ = new QPushButton(QStringLiteral("閉じる(&C)"), this);
  close_->setObjectName(QStringLiteral("CloseButton"));
  close_->setAccessibleDescription(QStringLiteral("この画面を閉じます"));
  close_->setAutoDefault(false);
  NameByCaption(*forgetButton_);
  NameByCaption(*close_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(forgetButton_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  // Keeps the dialog at its layout's size, also when Refill changes the caption between one line
  // and two.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(forgetButton_, &QPushButton::clicked, this, [this] { ForgetSelected(); });
  connect(close_, &QPushButton::clicked, this, [this] { accept(); });
  connect(list_, &QTreeWidget::itemSelectionChanged, this,
          [this] { forgetButton_->setEnabled(!list_->selectedItems().isEmpty()); });
  setTabOrder(list_, forgetButton_);
  setTabOrder(forgetButton_, close_);

  Refill(0);
  list_->setFocus(Qt::OtherFocusReason);
}

int LearntWindow::LineCount() const { return static_cast<int>(lines_.size()); }

void LearntWindow::Refill(int select) {
  lines_ = source_ ? source_() : std::vector<conversation::LearntLine>();
  list_->clear();
  for (const conversation::LearntLine& line : lines_) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, ShownKeyword(line.keyword));
    // The tag as the knowledge file spells it, for whoever writes one.
    item->setToolTip(0, ToQString(line.keyword));
    item->setText(1, ToQString(line.sentence));
    item->setToolTip(1, item->text(1));
  }
  caption_->setText(lines_.empty() ? QStringLiteral("この会話で覚えたことは、まだありません。")
                                   : QStringLiteral("この会話で覚えたこと（新しい順）です。\n"
                                                    "選んで「忘れさせる」と、覚えなかったことになります。"));
  if (!lines_.empty()) {
    // Forgetting row 1 selects the line that moved up into row 1; forgetting the last of five, row
    // 4, is clamped to row 3. The check for an empty list has to come first, as clamp needs an
    // upper bound not below 0.
    QTreeWidgetItem* item = list_->topLevelItem(std::clamp(select, 0, LineCount() - 1));
    list_->setCurrentItem(item);
    item->setSelected(true);
  }
  // Set outright because filling an empty list with nothing raises no selection signal.
  forgetButton_->setEnabled(!list_->selectedItems().isEmpty());
}

void LearntWindow::ForgetSelected() {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return;
  const int index = list_->indexOfTopLevelItem(selected.front());
  if (index < 0 || index >= LineCount()) return;
  // The line passed is an element of lines_, which Refill replaces, so forget_ must not keep the
  // reference.
  if (forget_) forget_(lines_[static_cast<std::size_t>(index)]);
  // Whatever came of it, the list shows what the store holds now.
  Refill(index);
  // After a click the focus is on the button, which may now be disabled; the list takes it back
  // for the next key.
  list_->setFocus(Qt::OtherFocusReason);
}

bool LearntWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Delete with a modifier goes on to the list, and that includes the keypad's, which carries
    // KeypadModifier.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
      ForgetSelected();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pecharin::ui
