#pragma once
// The system's folder picker, as both programs offer it: a modal dialog with a title and a
// folder to preselect, returning the chosen folder.

#include <string>

class QWidget;

// Shows the picker over owner (nullptr: no owner). True with the chosen folder in chosen
// (no trailing separator except for the root); false when cancelled, chosen then unchanged.
bool BrowseForFolder(QWidget* owner, const std::string& title, const std::string& initialFolder, std::string& chosen);
