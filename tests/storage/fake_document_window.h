/*
 * Stands in for the user's window while the document commands run under a test. The test fills the
 * queues of replies first, one queue per kind of prompt, then compares `events` with the sequence
 * it expects. The report tab is real state: the setter changes it and the getter returns it
 * without leaving an event.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "storage/document_commands.h"

namespace quindra::testing {

// Answers from queues and records every call, in order, as a short event text. A prompt
// that finds its queue empty fails the test.
class FakeDocumentWindow : public DocumentWindow {
 public:
  bool AskYesNo(const QString& question) override {
    events.push_back("ask " + question.toStdString());
    return Next(answers, false);
  }
  std::optional<QString> ChooseFileToOpen() override {
    events.push_back("open dialog");
    return Next(open_choices, std::optional<QString>());
  }
  std::optional<QString> ChooseFileToSave() override {
    events.push_back("save dialog");
    return Next(save_choices, std::optional<QString>());
  }
  void ShowInformation(const QString& text) override {
    events.push_back("information " + text.toStdString());
  }
  // The event leaves the text out, so a sequence can be compared without the wording; the text
  // goes to `errors`.
  void ShowError(const QString& text) override {
    events.push_back("error");
    errors.push_back(text);
  }
  void SetCaption(const QString& caption) override {
    events.push_back("caption " + caption.toStdString());
  }
  ReportTab ActiveReportTab() const override { return tab; }
  void SetActiveReportTab(ReportTab new_tab) override {
    events.push_back(new_tab == ReportTab::kMenstruation ? "tab 1" : "tab 2");
    tab = new_tab;
  }
  void RecomputeAndRefresh() override { events.push_back("recompute"); }
  void FillGrid() override { events.push_back("fill"); }
  void ClearReports() override { events.push_back("clear reports"); }

  // Replies left over mean that a prompt the test expected never came.
  bool AllAnswersUsed() const {
    return answers.empty() && open_choices.empty() && save_choices.empty();
  }

  std::deque<bool> answers;
  std::deque<std::optional<QString>> open_choices;
  std::deque<std::optional<QString>> save_choices;
  std::vector<std::string> events;
  std::vector<QString> errors;
  ReportTab tab = ReportTab::kMenstruation;

 private:
  template <typename T>
  static T Next(std::deque<T>& queue, T fallback) {
    // ADD_FAILURE does not stop the test, so the fallback, false or no file, lets the command run
    // on to its end.
    if (queue.empty()) {
      ADD_FAILURE() << "unexpected prompt";
      return fallback;
    }
    T answer = queue.front();
    queue.pop_front();
    return answer;
  }
};

}  // namespace quindra::testing
