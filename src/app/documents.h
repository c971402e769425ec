#pragma once

#include <string>
#include <vector>

#include "basemap/map_doc.h"
#include "flightplan/flight_plan_file.h"
#include "platform/commands.h"

namespace app {

class CChildFrame;
class CPelmarApp;

// The document types, in the order the application creates them; the values are the
// resource ids of their menus and icons.
enum class DocType { Map = 3, Diagram = 5, Plate = 7, Flight = 4, Gps = 6 };

// A document owns its views (each in a child frame); closing the last view closes it.
class CDocument : public platform::CommandTarget {
 public:
  explicit CDocument(DocType type) : m_type(type) {}
  DocType Type() const { return m_type; }
  virtual std::string Title() const = 0;
  // The platform's save prompt before the last view closes; false keeps the document open.
  virtual bool SaveModified() { return true; }
  bool OnCommand(int) override { return false; }
  bool OnUpdateCommand(int, platform::CommandUi&) override { return false; }
  // Captions of the views: the title alone, or "title:n" when the document has several, so
  // that a map, its diagrams and its plates can be told apart in the Window menu.
  void RetitleFrames();

  std::vector<CChildFrame*> m_frames;

 private:
  DocType m_type;
};

class CMapDocument final : public CDocument {
 public:
  CMapDocument() : CDocument(DocType::Map) {}
  std::string Title() const override;
  basemap::CMapDoc m_doc;
};

class CFlightDocument final : public CDocument {
 public:
  explicit CFlightDocument(CPelmarApp& app) : CDocument(DocType::Flight), m_app(app) {}
  std::string Title() const override;
  bool SaveModified() override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;
  // Save Route: to the document's file, or to one chosen in the save dialog. False when
  // nothing was written.
  bool Save(bool askForName);

  flightplan::CFlightDoc m_doc;
  std::string m_path;

 private:
  CPelmarApp& m_app;
};

}  // namespace app
