#pragma once
// The layout engine: runs a template over its pipelines into pages
// (pagination, stretching memos, groups, subreports, calcs, page n of m).

#include <QString>

#include <vector>

namespace vorn::report {

struct ReportTemplate;
struct PageList;
class Pipeline;

// False with an Italian message (a rule that does not compile or cannot be
// evaluated, a missing main pipeline); out is then empty.
bool layoutReport(const ReportTemplate &t, const std::vector<Pipeline *> &pipelines, PageList &out, QString *error);

} // namespace vorn::report
