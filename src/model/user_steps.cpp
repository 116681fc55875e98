// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/user_steps.h"

#include <cassert>

#include "model/boxes.h"
#include "model/model.h"

namespace quorvel {

namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

void Perform(const UserStep& step, Model& model, Fields& fields) {
  std::visit(Overloaded{
                 [&](const steps::Type& type) { fields.SetText(type.box, type.text); },
                 [&](const steps::PickTest& pick) { fields.SetTestIndex(pick.test); },
                 [&](const steps::CloseSettings&) { model.SettingsCloseBtnClick(); },
                 [&](const steps::ActivateMain&) { model.SetUpGrid(); },
                 [&](const steps::LeaveDataBox&) { model.PriorsArrayWorks(); },
             },
             step);
}

std::vector<UserStep> EntrySteps(const Entries& entries) {
  std::vector<UserStep> taken;
  const auto typeBoxesOf = [&](Window window) {
    bool any = false;
    for (const auto& [box, text] : entries.boxes) {  // a map: field order
      assert(BoxOf(box).kind != BoxKind::Label);
      if (BoxOf(box).window != window) continue;
      taken.emplace_back(steps::Type{box, text});
      any = true;
    }
    return any;
  };
  // The Settings button only shows the window: the boxes are then typed
  // into one by one, each change running its own handler.
  if (typeBoxesOf(Window::Settings) || entries.test) {
    if (entries.test) taken.emplace_back(steps::PickTest{*entries.test});
    taken.emplace_back(steps::CloseSettings{});
    // Closing the settings window makes the main window active again.
    taken.emplace_back(steps::ActivateMain{});
  }
  if (typeBoxesOf(Window::Main)) taken.emplace_back(steps::LeaveDataBox{});
  return taken;
}

}  // namespace quorvel
