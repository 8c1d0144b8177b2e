#pragma once
// The files the page offers of the recording shown, called from the page's script through
// PageBridge (Module.kovgraphSamplesCsv, Module.kovgraphFigureSvg). Only the browser build has
// them. A text returned stays valid until the next call of any of them.
extern "C" {
// The samples as kovgraph-replay --csv writes them, else why not.
const char* kovgraph_samples_csv();
// The SVG figure as --figure x.svg writes it: of samples `from` to `to` where `from` is above 0
// (--from and --to), else of the whole recording; else why not.
const char* kovgraph_figure_svg(int from, int to);
// Whether the last answer was the file (1) or why not (0).
int kovgraph_page_file_made();
}
