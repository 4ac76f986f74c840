/*
 * Prints the list of carriers whose name falls between two bounds typed by the user. The shared
 * list-and-print base runs the form, and this class supplies the texts, the query, the heading
 * label and the built-in layout. The two bound fields belong to a range helper, which is handed
 * clearing, field exits and lookup clicks. The same two fields then feed both the query and the
 * heading, so the helper must exist before any of these run.
 */
#include "reports/schede/u_ssvetana.h"

#include "selezioni/intervallo_nominativi.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SSVETANA *FM_SSVETANA = nullptr;

// Both tables are opened in the initialiser list because the body passes them on: the range helper
// works on m_vettori, so that pointer must be set first.
TFM_SSVETANA::TFM_SSVETANA(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSVETANA"),
                    .titolo = QStringLiteral(" Vettori - Lista"),
                    .esegui = QStringLiteral(" F10 Conferma"),
                    .pannelli = false,
                    .data_elaborazione = false,
                    .giro = false},
                   {.modello = QStringLiteral("Vettori - Lista.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Selezione Vettori in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Vettori inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SSVETANA::Layout_interno}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_vettori(std::make_unique<Tabella>(QStringLiteral("VETTORI")))
{
    TB_PULIZIA->setText(QStringLiteral(" F4 Pulizia"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    // The helper builds its own fields but lays them out through the callback, which calls this
    // form's Riga.
    m_intervallo = std::make_unique<Intervallo_nominativi>(
        dxTS_DATI, *m_vettori, Intervallo_nominativi::Impostazioni{.titolo_lista = QStringLiteral("Vettore")},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); }, Image4);
    // These pointers are aliases of the helper's controls, valid only once it has been built;
    // clearing, query and heading all read through them.
    ED_CODICEINI = m_intervallo->ED_CODICEINI;
    Primo_campo_da(ED_CODICEINI);
    ED_CODICEFIN = m_intervallo->ED_CODICEFIN;
    BTR_CODICEINI = m_intervallo->BTR_CODICEINI;
    BTR_CODICEFIN = m_intervallo->BTR_CODICEFIN;
    resize(560, 200);
    Archivi_mostra({&Ditta(), m_vettori.get()}, *m_catalogo);
}

// Defined here, where Intervallo_nominativi is a complete type, as unique_ptr needs in order to
// delete it.
TFM_SSVETANA::~TFM_SSVETANA() = default;

QByteArray TFM_SSVETANA::Layout_interno()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("LISTA VETTORI");
    l.orizzontale = true;
    // The band spans count columns: 4 + 7 covers the eleven below, so adding or removing a column
    // means changing a span too.
    l.bande = {{QStringLiteral("VETTORE"), 4}, {QStringLiteral("ALTRI DATI"), 7}};
    l.data = true;
    // The second text of each column is a field of the query result; LUOGO exists only as an alias
    // built in Istruzione.
    l.colonne = {{QStringLiteral("Cod."), QStringLiteral("CODICE"), 10, QStringLiteral("@ZE 9999"), true},
                 {QStringLiteral("Nominativo"), QStringLiteral("NOMINATIVO"), 42},
                 {QStringLiteral("Indirizzo"), QStringLiteral("INDIRIZZO"), 38},
                 {QStringLiteral("C.a.p. - Localita' - Provincia"), QStringLiteral("LUOGO"), 42},
                 {QStringLiteral("Partita IVA"), QStringLiteral("COD_PARTIV"), 20},
                 {QStringLiteral("Codice Fiscale"), QStringLiteral("COD_FISCAL"), 28},
                 {QStringLiteral("Status"), QStringLiteral("STATUS"), 10},
                 {QStringLiteral("Telefono"), QStringLiteral("TELEFONO"), 22},
                 {QStringLiteral("Fax"), QStringLiteral("TELEFAX"), 22},
                 {QStringLiteral("Limite Spese"), QStringLiteral("LIMITE"), 20, QStringLiteral("#,0.00"), true},
                 {QStringLiteral("% Maggi.zione"), QStringLiteral("MAGGIORAZI"), 13, QStringLiteral("#0.00"), true}};
    return Layout_stampa_xml(l);
}

void TFM_SSVETANA::Azzera_variabili()
{
    // The base clears first, then the company record is reread and the range reset, so focus lands
    // on a form already cleared.
    Lista_stampa::Azzera_variabili();
    Ditta().Refresh();
    Ditta().GoTop();
    m_intervallo->Azzera();
    ED_CODICEINI->setFocus();
}

void TFM_SSVETANA::Uscita_campo(QWidget *w, bool cambiato)
{
    m_intervallo->Uscita(w, cambiato);
}

void TFM_SSVETANA::BTR_CODICEClick(bool fine)
{
    m_intervallo->BTR_CODICEClick(fine);
}

void TFM_SSVETANA::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // Despite the field names, the range is on NOMINATIVO, both ends included, compared and sorted
    // in upper case. LUOGO joins three columns: "20100", "Milano" and "MI" give "20100 Milano MI",
    // and with a blank CAP the LTRIM drops the leading space.
    sql = QStringLiteral("SELECT VETTORI.*, LTRIM(TRIM(VETTORI.CAP) || ' ' || TRIM(VETTORI.LOCALITA) || ' ' || "
                         "VETTORI.PROVINCIA) AS LUOGO FROM VETTORI VETTORI "
                         "WHERE (UPPER(VETTORI.NOMINATIVO)>=?1) AND (UPPER(VETTORI.NOMINATIVO)<=?2) "
                         "ORDER BY UPPER(VETTORI.NOMINATIVO)");
    // Order matters: the first value goes to ?1, the lower bound, and the second to ?2.
    valori = {SqlValue::text(ED_CODICEINI->text().trimmed().toStdString()),
              SqlValue::text(ED_CODICEFIN->text().trimmed().toStdString())};
}

std::vector<std::pair<QString, QString>> TFM_SSVETANA::Etichette() const
{
    // Uses the same trimmed texts as the query, so the printed range matches the one selected.
    return {{QStringLiteral("LBS_INTE1"), QStringLiteral("Da codice : ") + ED_CODICEINI->text().trimmed() +
                                              QStringLiteral(" a codice : ") + ED_CODICEFIN->text().trimmed()}};
}

} // namespace vorn
