#pragma once

#include <string>

// pelmar-legend: the pictures of the help's legend page, drawn by the charts' own painters.
namespace legend {

struct Options {
  std::string outFolder;   // receives name.png and name@2x.png
  std::string workFolder;  // scratch files (the legend's map file)
};

bool RenderMapSymbols(const Options& options);
bool RenderDiagramSymbols(const Options& options);
bool RenderPlateSymbols(const Options& options);

}  // namespace legend
