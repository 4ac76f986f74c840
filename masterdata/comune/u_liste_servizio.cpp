/*
 * Prints code tables through one shared form class, which opens the archives, fills a print
 * request from its stored members and reports a failed print to the user. The derived forms add no
 * behaviour: each constructor hands over a table, its titles, an index choice and a list of
 * columns. A change to one list therefore belongs in its constructor, while a change to formShow
 * affects them all. The tables are locals of formShow, opened and closed within one call, so
 * nothing stays open between two prints.
 */
#include "masterdata/comune/u_liste_servizio.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SSBATO *FM_SSBATO = nullptr;
TFM_SSCODE *FM_SSCODE = nullptr;
TFM_SSTAIV *FM_SSTAIV = nullptr;
TFM_SSTACP *FM_SSTACP = nullptr;

// Two titles come in: titolo goes to the window, while titolo_stampa is kept in m_titolo and ends
// up on the print request. The column list is taken by value so that it can be moved into the
// member.
TFM_STAMPA_SERVIZIO::TFM_STAMPA_SERVIZIO(QWidget *owner, const QString &nome, const QString &titolo,
                                         const QString &tabella, bool con_indici, const QString &titolo_stampa,
                                         const QString &pipeline, std::vector<Colonna_stampa> colonne)
    : ui::FunctionForm(owner, nome), m_tabella(tabella), m_titolo(titolo_stampa), m_pipeline(pipeline),
      m_indici(con_indici), m_colonne(std::move(colonne))
{
    setWindowTitle(titolo);
}

bool TFM_STAMPA_SERVIZIO::formShow()
{
    Tabella tabm2(QStringLiteral("TABM2"));
    Tabella ditta(QStringLiteral("DITTA"));
    // The code table is named by the derived form. TABM2 is handed to Apri_archivi as an argument
    // of its own, outside the list of tables to open.
    Tabella codici(m_tabella);
    // Without indexes the list follows the physical order of the records.
    if (Apri_archivi(false, {&ditta, &codici}, {}, tabm2, m_indici)) {
        // The request holds the addresses of the two local tables, so it must not be kept after
        // this function returns, and the tables must stay open until Stampa_lista_codici is done.
        Richiesta_lista_codici r;
        r.titolo = m_titolo;
        r.pipeline = m_pipeline;
        r.tabella = &codici;
        r.ditta = &ditta;
        r.colonne = m_colonne;
        Margini_programma(r);
        QString errore;
        if (!Stampa_lista_codici(r, &errore))
            Mostra_messaggio(errore);
    }
    // The closes stand outside the if, so they also run after a failed open or a failed print.
    codici.Close();
    ditta.Close();
    tabm2.Close();
    return false; // the form lives only while it prints
}

TFM_SSBATO::TFM_SSBATO(QWidget *owner)
    : TFM_STAMPA_SERVIZIO(owner, QStringLiteral("FM_SSBATO"), QStringLiteral("Banche - Tipo Operazioni"),
                          QStringLiteral("TIPOOPER"), false, QStringLiteral("TIPO OPERAZIONI BANCARIE"),
                          QStringLiteral("PP_TIPOOPER"),
                          {{QStringLiteral("Codice"), QStringLiteral("TIPO_OPER"), 20},
                           {QStringLiteral("Descrizione"), QStringLiteral("DESC_OPER"), 90},
                           {QStringLiteral("Status"), QStringLiteral("STAT_OPER"), 20},
                           {QStringLiteral("Dare/Avere"), QStringLiteral("DA_OPER"), 25}})
{
}

// The notes column names no field; its value is the expression at the end. With NOTE1 "Urgente"
// and NOTE2 "ritiro" it yields "Urgente ritiro". The prefix PP_COMMESSE in the expression must
// stay equal to the pipeline name passed above.
TFM_SSCODE::TFM_SSCODE(QWidget *owner)
    : TFM_STAMPA_SERVIZIO(owner, QStringLiteral("FM_SSCODE"), QStringLiteral("Commesse - Descrizioni"),
                          QStringLiteral("DESCCOM"), true, QStringLiteral("DESCRIZIONI COMMESSE"),
                          QStringLiteral("PP_COMMESSE"),
                          {{QStringLiteral("Codice"), QStringLiteral("COMMESSA"), 20},
                           {QStringLiteral("Descrizione"), QStringLiteral("DESCRIZION"), 80},
                           {QStringLiteral("Riepilog."), QStringLiteral("RIEPILOGA"), 18},
                           {QStringLiteral("Note"),
                            {},
                            80,
                            {},
                            false,
                            QStringLiteral("TRIM(PP_COMMESSE.NOTE1)+' '+TRIM(PP_COMMESSE.NOTE2)")}})
{
}

// The two percentage columns carry the format #0.00, so 4 shows two decimals and 0.5 keeps its
// leading zero. The other columns pass no format.
TFM_SSTAIV::TFM_SSTAIV(QWidget *owner)
    : TFM_STAMPA_SERVIZIO(owner, QStringLiteral("FM_SSTAIV"), QStringLiteral("Tabella Aliquote ed Esenzioni"),
                          QStringLiteral("TAB_IVA"), true, QStringLiteral("Tabella Aliquote ed Esenzioni"),
                          QStringLiteral("PP_TABIVA"),
                          {{QStringLiteral("Cod."), QStringLiteral("CODICE"), 12},
                           {QStringLiteral("Descrizione"), QStringLiteral("DESCRIZION"), 55},
                           {QStringLiteral("Alq."), QStringLiteral("ALIQUOTA"), 12, QStringLiteral("#0.00"), true},
                           {QStringLiteral("Art. Esente"), QStringLiteral("ESENZIONE"), 25},
                           {QStringLiteral("Desc. Sigla"), QStringLiteral("DESCSIGLA"), 25},
                           {QStringLiteral("% Ind."), QStringLiteral("INDETRA"), 12, QStringLiteral("#0.00"), true},
                           {QStringLiteral("C.Ind."), QStringLiteral("CODXIND"), 10},
                           {QStringLiteral("Sigla"), QStringLiteral("SIGLA"), 10},
                           {QStringLiteral("Ven."), QStringLiteral("VENTILA"), 9},
                           {QStringLiteral("Plaf."), QStringLiteral("PLAFOND"), 9},
                           {QStringLiteral("A/V"), QStringLiteral("ACC4"), 8}})
{
}

TFM_SSTACP::TFM_SSTACP(QWidget *owner)
    : TFM_STAMPA_SERVIZIO(owner, QStringLiteral("FM_SSTACP"), QStringLiteral("Tabella Codici Paesi (Iso)"),
                          QStringLiteral("TAB_ISO"), true, QStringLiteral("Tabella Codici Paesi (Iso)"),
                          QStringLiteral("PP_TABISO"),
                          {{QStringLiteral("Codice"), QStringLiteral("CODICE"), 20},
                           {QStringLiteral("Tipo"), QStringLiteral("TIPO"), 15},
                           {QStringLiteral("Paese"), QStringLiteral("PAESE"), 90}})
{
}

} // namespace vorn
