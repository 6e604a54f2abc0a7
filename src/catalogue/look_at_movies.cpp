#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/browse_focus.h"
#include "catalogue/commands.h"
#include "catalogue/empty_collection.h"
#include "catalogue/look_loans.h"
#include "catalogue/form_lookup.h"
#include "catalogue/messages.h"
#include "catalogue/movie_form.h"
#include "catalogue/read_only.h"
#include "catalogue/type_in_step.h"
#include "model/catalogue_tables.h"
#include "model/movie_values.h"
#include "settings/settings.h"

namespace reelbase::catalogue {

namespace {

enum BrowseButton { NextButton = 1, PreviousButton, SaveButton, QuitButton };

struct ButtonPlace {
  const char* text;
  int column;
};

constexpr std::array<ButtonPlace, BrowseButtonCount> Buttons = {
    {{"Next", 5}, {"Previous", 20}, {"Save", 45}, {"Quit", 65}}};
constexpr int ButtonRow = 19;

// A number as the position line writes it: one leading blank.
std::string withLeadingBlank(std::int64_t number) {
  return " " + std::to_string(number);
}

// Pages through Movies in ShowIndex order, one movie at a time, wrapping at both ends.
class Browser {
 public:
  Browser(Context& ctx, CatalogueTables tables, int screenColour)
      : ctx_(ctx), kit_(ctx.kit), tables_(tables), screenColour_(screenColour) {}

  // Browses from the first movie, or from the movie `start` names (its place in the order given
  // by `number`); a movie that is gone leaves the first one shown.
  void run(std::optional<std::int64_t> start = std::nullopt, std::int64_t number = 1) {
    useIndex(tables_.movies, ShowIndex);
    useIndex(tables_.types, TypeIndex);
    tables_.movies.moveFirst();
    if (start) {
      tables_.movies.seekRowid(*start);
      number_ = number;
      if (tables_.movies.atEnd()) {
        tables_.movies.moveFirst();
        number_ = 1;
      }
    }
    showCurrentMovie();
    bool browsing = true;
    while (browsing) {
      browsing = handle(kit_.runDialogWithPageKeys(focus_.button, focus_.field));
    }
  }

 private:
  // One dialog event; false once "Quit" has run. Page Down and Page Up page like "Next" and
  // "Previous", Escape leaves like "Quit"; none of them moves the focus.
  bool handle(kit::DialogEvent event) {
    switch (event) {
      case kit::DialogEvent::PageDown:
        return press(NextButton);
      case kit::DialogEvent::PageUp:
        return press(PreviousButton);
      case kit::DialogEvent::Escape:
        return press(QuitButton);
      case kit::DialogEvent::LoanKey:
        lendOrReturn();
        return true;
      case kit::DialogEvent::LookUp:
        formLookupKey(ctx_, screenColour_, tables_.types, taken_)();
        return true;
      default:
        break;
    }
    int clicked = event == kit::DialogEvent::ButtonClicked  ? kit_.clickedButton()
                  : event == kit::DialogEvent::FieldClicked ? kit_.clickedField()
                                                            : 0;
    BrowseStep step = nextBrowseStep(focus_, event, clicked);
    if (step.madeDefault != 0) {
      if (focus_.defaultButton != 0) {
        kit_.setButtonLook(focus_.defaultButton, kit::ButtonLook::Normal);
      }
      kit_.setButtonLook(step.madeDefault, kit::ButtonLook::Default);
    }
    focus_ = step.focus;
    return press(step.pressed);
  }

  bool press(int button) {
    bool leaves = button == NextButton || button == PreviousButton || button == QuitButton;
    if (leaves && !settleChanges()) return true;
    switch (button) {
      case NextButton:
        next();
        break;
      case PreviousButton:
        previous();
        break;
      case SaveButton:
        save();
        break;
      case QuitButton:
        quit();
        return false;
      default:
        break;
    }
    return true;
  }

  void next() {
    tables_.movies.moveNext();
    ++number_;
    if (tables_.movies.atEnd()) {
      tables_.movies.moveFirst();
      number_ = 1;
    }
    showCurrentMovie();
  }

  void previous() {
    tables_.movies.movePrevious();
    --number_;
    if (tables_.movies.atBeginning()) {
      tables_.movies.moveLast();
      number_ = tables_.movies.rowCount();
    }
    showCurrentMovie();
  }

  // Stores the fields over the current movie as typed (an empty type and an empty title too),
  // then keeps Types in step; the window keeps what was typed. Nothing is stored in a catalogue
  // that cannot be changed, or over a movie that another program changed or deleted.
  void save() {
    if (reportReadOnly(ctx_)) return;
    MovieTexts texts = normaliseTexts(readMovieFields(kit_));
    store::Row row = movieRowFrom(texts).toRow();
    std::int64_t rowid = tables_.movies.rowid();
    bool stored = tables_.movies.update(row);
    if (stored) keepSourceIds(ctx_, rowid, texts, taken_);
    ctx_.database.checkpoint();
    if (!stored) {
      kit_.messageBox(kit::PrintMode::Centre, messages::ChangedElsewhere, kit::WideBox);
      return;
    }
    stored_ = std::move(row);
    keepTypeInStep(kit_, tables_.types, texts[TypeField]);
  }

  // The row the texts would store.
  static store::Row rowOf(const MovieTexts& typed) {
    return movieRowFrom(normaliseTexts(typed)).toRow();
  }

  // Before the movie is left: when the fields would store something other than what is stored,
  // asks whether to save it. False when the user stays (Escape).
  bool settleChanges() {
    if (rowOf(readMovieFields(kit_)) == stored_) return true;
    auto answer = kit_.askYesNo(kit::PrintMode::Centre, messages::SaveChanges, kit::NarrowBox);
    if (answer == true) save();
    return answer.has_value();
  }

  // F7: the movie as stored is lent or returned; typed changes are settled first.
  void lendOrReturn() {
    if (!settleChanges()) return;
    std::int64_t rowid = tables_.movies.rowid();
    catalogue::lendOrReturn(ctx_, tables_.movies, rowid, screenColour_);
    tables_.movies.seekRowid(rowid);
    if (tables_.movies.atEnd()) {
      tables_.movies.moveFirst();
      number_ = 1;
    }
    showCurrentMovie();
  }

  void quit() {
    ctx_.database.checkpoint();
    kit_.closeWindow(1);
  }

  // Draws the browse window anew for the current row; the buttons start in the normal look.
  void showCurrentMovie() {
    MovieRow movie = MovieRow::fromRow(tables_.movies.retrieve());
    kit::WindowSpec spec;
    spec.inner = kit::Rect{3, 3, 21, 79};
    spec.style = kit::FrameStyle::Double;
    kit_.openWindow(1, spec);
    kit_.horizontalLine(18);
    printMovieLabels(kit_);
    for (int handle = 1; handle <= BrowseButtonCount; ++handle) {
      kit_.openButton(handle, Buttons[handle - 1].text, ButtonRow, Buttons[handle - 1].column);
    }
    kit_.locate(17, 25);
    kit_.print("Movie Number: " + withLeadingBlank(number_) +
                   " Of: " + withLeadingBlank(tables_.movies.rowCount()),
               kit::PrintMode::Wrap);
    printLoanLine(ctx_, tables_.movies.rowid());
    MovieTexts texts = textsOf(movie);
    stored_ = rowOf(texts);
    taken_.reset();
    openMovieFields(kit_, texts, screenColour_);
  }

  Context& ctx_;
  kit::Kit& kit_;
  CatalogueTables tables_;
  int screenColour_;
  // Wide enough for any collection: a 16-bit count would overflow past 32,767 movies.
  std::int64_t number_ = 1;
  BrowseFocus focus_;
  store::Row stored_;  // the current movie as stored, to tell whether the fields changed it
  std::optional<SourceIds> taken_;  // the identifiers of the movie F6 took, kept on Save
};

}  // namespace

void lookAtMovies(Context& ctx) {
  int screenColour = settings::readScreenColour(ctx);
  HeldCatalogue held(ctx.database);
  if (reportEmptyCollection(ctx, held.tables(), messages::NothingToLookAt)) return;
  reportReadOnly(ctx);  // browsing goes on; Save will not store
  Browser(ctx, held.tables(), screenColour).run();
}

void lookAtMovie(Context& ctx, std::int64_t rowid, std::int64_t number) {
  int screenColour = settings::readScreenColour(ctx);
  HeldCatalogue held(ctx.database);
  if (reportEmptyCollection(ctx, held.tables(), messages::NothingToLookAt)) return;
  reportReadOnly(ctx);
  Browser(ctx, held.tables(), screenColour).run(rowid, number);
}

}  // namespace reelbase::catalogue
