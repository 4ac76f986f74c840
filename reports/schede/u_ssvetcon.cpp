/*
 * Lists cash-on-delivery invoices grouped by carrier and hands them to the print. The constructor
 * builds the selection fields, and Azzera_variabili puts them back to their starting values.
 * Istruzione turns them into one SELECT with its bound values, whose column names are the ones
 * Layout_interno prints. Pipeline_stampa then ties three open tables to the current row, so that a
 * print model can also reach customer, payment terms and carrier fields that the SELECT leaves
 * out. The sort order of the SELECT and the carrier group of the layout depend on each other.
 */
#include "reports/schede/u_ssvetcon.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/selezione_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SSVETCON *FM_SSVETCON = nullptr;

// The tables are created in the initializer list because the body hands them on: the carrier range
// works on m_vettori. They are also declared before the two selection objects, so on destruction
// the selections go first and never outlive the table they were given.
TFM_SSVETCON::TFM_SSVETCON(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSVETCON"),
                    .titolo = QStringLiteral("Vettori - Lista Contrassegni"),
                    .esegui = QStringLiteral(" F10 Conferma"),
                    .pannelli = false},
                   {.modello = QStringLiteral("Vettori - Contrassegni.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Selezione Vettori in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Contrassegni inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SSVETCON::Layout_interno}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_vettori(std::make_unique<Tabella>(QStringLiteral("VETTORI"))),
      m_fatture(std::make_unique<Tabella>(QStringLiteral("FATTURE"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_condpag(std::make_unique<Tabella>(QStringLiteral("CONDPAG")))
{
    TB_PULIZIA->setText(QStringLiteral(" F4 Pulizia"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    // Riga belongs to the form, so the selection objects get this wrapper to place their own
    // fields in rows of this window.
    const auto riga = [this](const QString &titolo, std::initializer_list<QWidget *> c) { Riga(titolo, c); };
    m_intervallo = std::make_unique<Intervallo_nominativi>(
        dxTS_DATI, *m_vettori, Intervallo_nominativi::Impostazioni{.titolo_lista = QStringLiteral("Vettore")}, riga,
        Image4);
    m_documenti = std::make_unique<Selezione_documenti>(dxTS_DATI, riga);
    // The position of the items matters, not their text: Istruzione tests for index 1 to sort by
    // customer postcode and treats anything else as the document order. A new item belongs at the
    // end, or that test must change with it.
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("Documento"), QStringLiteral("Cap")});
    Riga(QStringLiteral("Ordinamento"), {CB_TIPOLISTA});
    resize(620, 300);
    Primo_campo_da(m_intervallo->ED_CODICEINI);
    Archivi_mostra({&Ditta(), m_vettori.get(), m_fatture.get(), m_clienti.get(), m_condpag.get()}, *m_catalogo);
}

TFM_SSVETCON::~TFM_SSVETCON() = default;

// The field names must match the columns and aliases of the SELECT in Istruzione, such as
// VETLUOGO, LUOGO and RECAPITO. The group breaks when CODVET changes, which gives one group for
// each carrier only while the rows arrive with equal CODVET side by side.
QByteArray TFM_SSVETCON::Layout_interno()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("ELENCO C/ASSEGNI");
    l.orizzontale = true;
    l.data = true;
    l.gruppo = QStringLiteral("PP_STAMPA.CODVET");
    l.gruppo_pagina = true;
    l.colonne_gruppo = {{QStringLiteral("Vettore"), QStringLiteral("NOMINATIVO"), 80},
                        {QStringLiteral(""), QStringLiteral("VETINDIRIZ"), 70},
                        {QStringLiteral(""), QStringLiteral("VETLUOGO"), 80}};
    // The second value is the number of columns a band spans: 3 + 3 + 3 covers the nine columns
    // below. The middle band has no title and lies over address, place and telephones. Adding a
    // column means widening one of the bands.
    l.bande = {{QStringLiteral("CLIENTE"), 3}, {QStringLiteral(""), 3}, {QStringLiteral("FATTURA"), 3}};
    l.colonne = {{QStringLiteral("mmcc"), QStringLiteral("MMCC"), 10, QStringLiteral("@ZE 9999"), true},
                 {QStringLiteral("ssss"), QStringLiteral("SSSS"), 10, QStringLiteral("@ZE 9999"), true},
                 {QStringLiteral("ragione sociale"), QStringLiteral("RAG_SOC"), 55},
                 {QStringLiteral("Indirizzo"), QStringLiteral("INDIRIZZO"), 45},
                 {QStringLiteral("C.a.p. - Localita' - Provincia"), QStringLiteral("LUOGO"), 50},
                 {QStringLiteral("Recapito Telefonico"), QStringLiteral("RECAPITO"), 38},
                 {QStringLiteral("numero"), QStringLiteral("NUMERO"), 14, QStringLiteral("#0"), true, true},
                 {QStringLiteral("data"), QStringLiteral("DATA"), 20},
                 {QStringLiteral("importo contrassegno"), QStringLiteral("TCONTRASSE"), 26, QStringLiteral("#,0.00"),
                  true, true}};
    l.totale = QStringLiteral("TCONTRASSE");
    l.totale_gruppo = true;
    l.conteggio_gruppo = QStringLiteral("di 0 Fatture/a");
    return Layout_stampa_xml(l);
}

void TFM_SSVETCON::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Ditta().Refresh();
    Ditta().GoTop();
    m_intervallo->Azzera();
    // The document range takes its starting values from the invoices, so it is reset only while
    // FATTURE is open; otherwise this method leaves those fields alone.
    if (m_fatture->IsOpen()) {
        m_documenti->Azzera(*m_fatture);
        m_documenti->Date_da_testate(*m_fatture, 3);
    }
    CB_TIPOLISTA->setCurrentIndex(0);
    m_intervallo->ED_CODICEINI->setFocus();
}

// Only the carrier range reacts when a field is left. The document fields are checked together in
// Controlli.
void TFM_SSVETCON::Uscita_campo(QWidget *w, bool cambiato)
{
    m_intervallo->Uscita(w, cambiato);
}

bool TFM_SSVETCON::Controlli()
{
    return m_documenti->Controlli();
}

// Conditions are added to c, which collects their values in p, so p may be read only after the
// last condition is in. Both sort orders start with the carrier's name and then CODVET: two
// carriers with the same name, say codes 4 and 9, stay in separate blocks instead of mixing their
// invoices and breaking the layout's group repeatedly.
void TFM_SSVETCON::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Parametri_sql p;
    Condizioni_sql c(p);
    m_documenti->Condizioni(c, QStringLiteral("F"));
    // Invoices without a carrier or without an amount to collect are left out. A NULL in either
    // field fails the comparison as well, while a negative amount passes.
    c.Fissa(QStringLiteral("F.TCONTRASSE <> 0")).Fissa(QStringLiteral("F.CODVET <> 0"));
    c.Intervallo_testi_chiuso(QStringLiteral("V.NOMINATIVO"), m_intervallo->ED_CODICEINI->text().trimmed(),
                              m_intervallo->ED_CODICEFIN->text().trimmed(), true);
    // The customer and the carrier are outer joined, so an invoice does not drop out merely
    // because its customer record is missing. LTRIM removes the blank left by a missing postcode:
    // with no CAP, " Milano MI" becomes "Milano MI".
    sql = QStringLiteral(
              "SELECT F.NUMERO, F.DATA, F.MMCC, F.SSSS, F.TCONTRASSE, F.PAGAMENTO, F.CODVET, V.NOMINATIVO, "
              "V.INDIRIZZO AS VETINDIRIZ, LTRIM(TRIM(V.CAP) || ' ' || TRIM(V.LOCALITA) || ' ' || V.PROVINCIA) AS "
              "VETLUOGO, C.RAG_SOC, C.CAP, C.INDIRIZZO, "
              "LTRIM(TRIM(C.CAP) || ' ' || TRIM(C.LOCALITA) || ' ' || C.PROVINCIA) AS LUOGO, "
              "TRIM(TRIM(C.TELEFONO) || ' ' || TRIM(C.TELUFF) || ' ' || TRIM(C.CELLULARE)) AS RECAPITO "
              "FROM FATTURE F LEFT OUTER JOIN CLIENTI C ON ((F.MMCC = C.MMCC) AND (F.SSSS = C.SSSS)) "
              "LEFT OUTER JOIN VETTORI V ON (F.CODVET = V.CODICE) ") +
          c.Where() +
          (CB_TIPOLISTA->currentIndex() == 1
               ? QStringLiteral(" ORDER BY UPPER(V.NOMINATIVO), F.CODVET, C.CAP, F.NUMERO, F.DATA")
               : QStringLiteral(" ORDER BY UPPER(V.NOMINATIVO), F.CODVET, F.NUMERO, F.DATA"));
    valori = p.Valori();
}

std::vector<std::pair<QString, QString>> TFM_SSVETCON::Etichette() const
{
    return {{QStringLiteral("LBS_DATAELAB"), Data_testo(ME_DATAELAB->date())},
            {QStringLiteral("LBS_INTE1"), m_documenti->Testo_intestazione()}};
}

// The three pipelines read the form's own tables, so moving a table's cursor decides what they
// print. The callback keeps plain pointers to them; these stay good when the vector is returned,
// since only the owning pointers move, but the caller must keep the vector alive while the rows
// are printed.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSVETCON::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> p;
    m_clienti->Refresh();
    // The customer lookup below searches by MMCC and SSSS, so it needs the order set here; another
    // order would make its Seek miss.
    m_clienti->SetOrder(1);
    m_condpag->Refresh();
    m_vettori->Refresh();
    p.push_back(report::tablePipeline(QStringLiteral("PP_CLIENTI"), *m_clienti, true));
    p.push_back(report::tablePipeline(QStringLiteral("PP_CONDPAG"), *m_condpag, true));
    p.push_back(report::tablePipeline(QStringLiteral("PP_VETTORI"), *m_vettori, true));
    righe.traversal = [this, clienti = p[0].get(), condpag = p[1].get(), vettori = p[2].get()](report::Pipeline &) {
        const SqlRowSet &r = Righe();
        const int mmcc = int(r.getInteger("MMCC")), ssss = int(r.getInteger("SSSS"));
        // The key is eight wide, four for each number. Both fields are compared again after the
        // Seek, so only the exact customer enables the pipeline.
        clienti->enabled = m_clienti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                           m_clienti->GetInteger("MMCC") == mmcc && m_clienti->GetInteger("SSSS") == ssss;
        // The payment terms and the carrier by their record numbers.
        const auto per_numero = [](Tabella &t, int64_t n) { return n > 0 && Record_vivo(t, uint32_t(n)); };
        // The test for n > 0 comes before the cast on purpose: -1 as uint32_t would be 4294967295,
        // and zero means that the invoice names no record.
        condpag->enabled = per_numero(*m_condpag, r.getInteger("PAGAMENTO"));
        vettori->enabled = per_numero(*m_vettori, r.getInteger("CODVET"));
        // A lookup that fails can leave the cursor on some other record. Going to record 0 takes
        // the table off it, so that the data of an earlier row is not printed beside this one.
        for (auto [t, on] : {std::pair{m_clienti.get(), clienti->enabled},
                             {m_condpag.get(), condpag->enabled},
                             {m_vettori.get(), vettori->enabled}})
            if (!on)
                t->Go(0);
    };
    return p;
}

} // namespace vorn
