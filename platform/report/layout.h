#pragma once
// The layout engine: runs a template over its pipelines into pages
// (pagination, stretching memos, groups, subreports, calcs, page n of m).

#include <QString>

#include <functional>
#include <vector>

namespace vorn::report {

struct ReportTemplate;
struct PageList;
struct Page;
class Pipeline;

// Receives each finished page in order (index from 0); it may take the
// page's items. False with a message stops the run with that error.
using PageSink = std::function<bool(Page &page, int index, QString *error)>;

// False with an Italian message (a rule that does not compile or cannot be
// evaluated, a missing main pipeline); out is then empty.
bool layoutReport(const ReportTemplate &t, const std::vector<Pipeline *> &pipelines, PageList &out, QString *error);
// The pages as a stream: only the page being laid out is held. With page
// totals (PAGES) the report is laid out twice, the pages of the second run
// go to the sink. After an error the sink may have had some pages.
bool layoutReport(const ReportTemplate &t, const std::vector<Pipeline *> &pipelines, const PageSink &sink,
                  QString *error);

} // namespace vorn::report
