/*
 * Lists alternative article codes and fills each row from the article table.
 * Mostra_lista_alternativi builds the form, hands it the parameters, runs it on the caller's table
 * of alternatives and frees it. On show and again after the column chooser, Prepara_tabelle opens
 * the side tables that visible columns need and the caller did not pass. Valore_cella takes the
 * alternative code from the list's row, seeks it in the caller's articles and formats the
 * requested field from the record found.
 */
#include "lists/u_listaalternativi.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/valori_articolo.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace vorn {

TFM_LISTAALTERNATIVI *FM_LISTAALTERNATIVI = nullptr;

// The form's own side tables stand in for those the caller did not pass; the copied parameters
// hold pointers to the caller's tables, which must outlive the list.
struct TFM_LISTAALTERNATIVI::Stato
{
    Tabella listini{QStringLiteral("LISTINI")};
    Tabella tab_cls{QStringLiteral("TAB_CLS")};
    Tabella fornitor{QStringLiteral("FORNITOR")};
    Tabella artcasf{QStringLiteral("ARTCASF")};
    Parametri_lista_alternativi p;

    // The caller's table wins; the own one counts only while open, so a null result means that
    // there is no table to read.
    Tabella *usa(Tabella *passata, Tabella &propria)
    {
        return passata ? passata : propria.IsOpen() ? &propria : nullptr;
    }
};

TFM_LISTAALTERNATIVI::TFM_LISTAALTERNATIVI(QWidget *owner)
    : Lista_base(owner,
                 {QStringLiteral("TFM_LISTAALTERNATIVI"), QStringLiteral(" Articoli Alternativi"),
                  QStringLiteral("_DBALT.INI"), QString(), QStringLiteral(" [Invio] Conferma - [Esc] Abbandona")}),
      s(new Stato)
{
    // No search and no filter here.
    for (QMenu *m : MENU_GRIGLIA->findChildren<QMenu *>())
        if (m->objectName() == QLatin1String("MENU_FIL"))
            m->menuAction()->setVisible(false);
    TB_AVA->hide();
    TB_SEL->setToolTip(QString());
}

TFM_LISTAALTERNATIVI::~TFM_LISTAALTERNATIVI()
{
    // Called from a destructor, this runs this class's own Chiudi_form, while s still exists.
    Chiudi_form();
}

void TFM_LISTAALTERNATIVI::Imposta_parametri(const Parametri_lista_alternativi &p)
{
    s->p = p;
}

std::vector<ui::GridColumn> TFM_LISTAALTERNATIVI::Colonne() const
{
    std::vector<ui::GridColumn> c;
    // The reference points into c and lasts only until the next push_back, which may move the
    // elements, so each column is finished before the next col call.
    auto col = [&c](const char *campo, const char *didascalia, int larghezza,
                    const char *sorgente = "") -> ui::GridColumn & {
        ui::GridColumn x;
        x.field = QString::fromLatin1(campo);
        // The grid name is the prefix plus the field: PREZZO_1 becomes DBG_LISPREZZO_1, the name
        // Prepara_tabelle looks up.
        x.name = QStringLiteral("DBG_LIS") + x.field;
        x.caption = QString::fromUtf8(didascalia);
        x.width = larghezza;
        x.sourceTable = QString::fromLatin1(sorgente);
        x.tag = 3;
        x.getText = [](const QVariant &v) { return v.toString(); };
        c.push_back(x);
        return c.back();
    };
    auto destra = [](ui::GridColumn &x) -> ui::GridColumn & {
        x.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return x;
    };
    col("CODICEALT", "Codice", 175).canHide = false;
    col("DESC", "Descrizione", 280, "ARTICOLI").canHide = false;
    destra(col("GIACENZA", "Giacenza", 82, "ARTICOLI"));
    col("UBICAZIONE", "Ubicazione", 81, "ARTICOLI");
    destra(col("PREZZO_1", "Prezzo", 90, "LISTINI"));
    col("SCONTI", "% Sconti", 85, "LISTINI").alignment = Qt::AlignCenter;
    col("COD_ART_FO", "Articolo fornitore", 127, "ARTICOLI");
    col("CODICEBAR", "Codice a barre", 163, "ARTICOLI");
    col("CODICESOS", "Codice sostituto", 175, "ARTICOLI");
    col("ZFORN", "Sigla forn.", 60, "ARTICOLI");
    col("ZFORNDESC", "Sigla forn. descrizione", 150, "ARTCASF").visible = false;
    auto &mmcc = col("MMCC_FORAB", "MMCC", 40, "ARTICOLI");
    destra(mmcc);
    mmcc.visible = false;
    auto &ssss = col("SSSS_FORAB", "SSSS", 40, "ARTICOLI");
    destra(ssss);
    ssss.visible = false;
    col("RAG_SOC", "Fornitore", 150, "FORNITOR").visible = false;
    col("CLASCONTI", "Classe di sconto", 90, "ARTICOLI");
    for (const char *f : {"SCONTO_1", "SCONTO_2"}) {
        auto &x = col(f, "", 40, "ARTICOLI");
        x.tag = 4;
        x.visible = false;
    }
    destra(col("IMPEGNATO", "Impegnato", 82, "ARTICOLI")).visible = false;
    destra(col("ORDINATO", "Ordinato", 82, "ARTICOLI")).visible = false;
    return c;
}

// Opens a side table only when its column is visible and the caller passed none; if opening fails
// the column is hidden. RAG_SOC, for instance, starts hidden, so FORNITOR is opened only once that
// column is shown.
void TFM_LISTAALTERNATIVI::Prepara_tabelle()
{
    auto visibile = [this](const char *n) {
        const int c = DBG_LIS->columnByName(QString::fromLatin1(n));
        return c >= 0 && DBG_LIS->columnVisible(c);
    };
    auto nascondi = [this](const char *n) {
        DBG_LIS->setColumnVisible(DBG_LIS->columnByName(QString::fromLatin1(n)), false);
    };
    if (visibile("DBG_LISZFORNDESC") && !s->p.artcasf && !Apri_tabella_propria(s->artcasf))
        nascondi("DBG_LISZFORNDESC");
    if (visibile("DBG_LISRAG_SOC") && !s->p.fornitor && !Apri_tabella_propria(s->fornitor))
        nascondi("DBG_LISRAG_SOC");
    if (visibile("DBG_LISPREZZO_1") && !s->p.listini && !Apri_tabella_propria(s->listini))
        nascondi("DBG_LISPREZZO_1");
    // A failed opening is ignored here: the discounts column stays visible, and usa gives a null
    // class table.
    if (visibile("DBG_LISSCONTI") && !s->p.tab_cls)
        Apri_tabella_propria(s->tab_cls);
}

void TFM_LISTAALTERNATIVI::Mostra_form()
{
    Prepara_tabelle();
}

void TFM_LISTAALTERNATIVI::Dopo_scelta_colonne()
{
    Prepara_tabelle();
}

void TFM_LISTAALTERNATIVI::Chiudi_form()
{
    for (Tabella *t : {&s->listini, &s->tab_cls, &s->fornitor, &s->artcasf})
        t->Close();
}

QVariant TFM_LISTAALTERNATIVI::Valore_cella(const QString &campo) const
{
    // The code comes from the list's own row; it is trimmed and upper-cased so that it can be
    // compared with the article's code below.
    const QString alternativo = Valore_tabella(QStringLiteral("CODICEALT")).toString().trimmed().toUpper();
    if (campo == QLatin1String("CODICEALT"))
        return alternativo;
    Tabella *a = s->p.articoli;
    if (!a || alternativo.isEmpty())
        return {};
    try {
        // The caller's table in the code order: the opener gives it back
        // its order and record.
        a->Refresh();
        a->SetOrder(1);
        // The code is sought padded to 20 characters; the record found must then carry the very
        // same code, or the cell stays empty instead of showing another article's data.
        if (!a->Seek(alternativo.leftJustified(20, QLatin1Char(' '))) ||
            a->GetTrimString("CODICE").trimmed().toUpper() != alternativo)
            return {};
        const int visibile_sconti = DBG_LIS->columnByName(QStringLiteral("DBG_LISSCONTI"));
        Tabelle_articolo ta{s->usa(s->p.listini, s->listini),
                            s->usa(s->p.tab_cls, s->tab_cls),
                            s->usa(s->p.fornitor, s->fornitor),
                            s->usa(s->p.artcasf, s->artcasf),
                            s->p.listino,
                            visibile_sconti >= 0 && DBG_LIS->columnVisible(visibile_sconti)};
        if (campo == QLatin1String("PREZZO_1"))
            return Testo_prezzo_articolo(*a, ta);
        if (campo == QLatin1String("SCONTI"))
            return Testo_sconti_articolo(*a, ta);
        if (campo == QLatin1String("ZFORNDESC"))
            return Testo_sigla_fornitore(a->GetTrimString("ZFORN"), ta.artcasf);
        if (campo == QLatin1String("RAG_SOC"))
            return Testo_fornitore_abituale(a->GetInteger("MMCC_FORAB"), a->GetInteger("SSSS_FORAB"), ta.fornitor);
        if (campo == QLatin1String("GIACENZA") || campo == QLatin1String("IMPEGNATO") ||
            campo == QLatin1String("ORDINATO"))
            return Testo_quantita_semplice(a->GetDouble(campo.toStdString()));
        if (campo == QLatin1String("MMCC_FORAB") || campo == QLatin1String("SSSS_FORAB"))
            return Testo_conto(a->GetDouble(campo.toStdString()));
        if (campo == QLatin1String("UBICAZIONE") || campo == QLatin1String("COD_ART_FO"))
            return a->GetTrimString(campo.toStdString()).toUpper();
        // Remaining columns are shown as text if the article table has the field; an unknown name
        // falls through to the empty value.
        if (a->FieldNum(campo.toStdString()))
            return a->GetTrimString(campo.toStdString());
    } catch (const TableError &e) {
        // A text shown in the grid: empty; anything else is shown.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    return {};
}

// Claims Ctrl+S without acting on it and gives false for other keys.
bool TFM_LISTAALTERNATIVI::Tasto_form(ui::DataGrid *, QKeyEvent *e)
{
    // Neither the substring search nor the filter.
    return e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier);
}

int Mostra_lista_alternativi(Parametri_lista_alternativi &p)
{
    // Without the table of alternatives there is nothing to run: the answer is 0 and no form is
    // created.
    if (!p.artalt)
        return 0;
    Crea_lista(FM_LISTAALTERNATIVI);
    // The parameters go in before the list runs, because Prepara_tabelle and Valore_cella read
    // them from s->p.
    FM_LISTAALTERNATIVI->Imposta_parametri(p);
    const int scelto = Esegui_lista(*FM_LISTAALTERNATIVI, *p.artalt);
    ui::freeForm(FM_LISTAALTERNATIVI);
    return scelto;
}

} // namespace vorn
