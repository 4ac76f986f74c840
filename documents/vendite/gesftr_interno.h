#pragma once
// State of TFM_GESFTR shared by its source files: the tables, the work
// tables and the loaded values of the selection page.

#include "documents/vendite/u_gesftr.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/vendite/differite_selezione.h"
#include "lib/vendite/differite_tabelle.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace vorn {

struct TFM_GESFTR::Stato
{
    Tabella catalogo{QStringLiteral("TABM2")};
    std::map<QString, std::unique_ptr<Tabella>> tabelle;
    Tabelle_differite lavoro;
    std::unique_ptr<Avanzamento_barra> avanzamento;

    // The ends of the customer range as loaded.
    struct Estremo
    {
        int mmcc = 0, ssss = 0;
        uint32_t record = 0;
        QString nome{};
    } da, a;
    int mmcc_fisso = 0; // AE_MMCCCLI as loaded
    bool salta_uscita = false;
    bool selezione_fatta = false;
    bool generazione_finita = false;
    bool edi_spento = false; // EDI turned off by a check of F10
    int anno_trovato = 0;
    uint32_t record_anno = 0;
    // The customers the last selection left out, for the run's summary.
    std::vector<Selezione_differite::Cliente_escluso> esclusi;

    Tabella &t(const QString &nome) { return *tabelle.at(nome); }
    bool apri();
    void chiudi();
};

// The form's CONTROLLI folder, where its option files lie.
QString Cartella_controlli_gesftr();

// The causal filter of the lookup.
extern const QString kFiltro_causali_gesftr, kFiltro_causali_gesftr_sql;

} // namespace vorn
