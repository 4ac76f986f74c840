#pragma once
// The agents' turnover form's own tables and panels, shared by its two
// source files.

#include "statistics/fatturati/u_ssfatanniagecli.h"

#include "lib/archivi/archivi.h"
#include "platform/report/report.h"

#include <QVBoxLayout>

namespace vorn {

struct TFM_SSFATANNIAGECLI::Dati
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella agenti{QStringLiteral("AGENTI")};
    Tabella email{QStringLiteral("_EMAIL")};
    report::Report lettera; // the agents' letter, read at show
    QWidget *pannello_email = nullptr;
    QVBoxLayout *pagina = nullptr;
};

} // namespace vorn
