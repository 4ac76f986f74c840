/*
 * Gives the vehicle cards their common behaviour: revenue and VAT rows, the net and gross price
 * pair, and the hiding of costs. Campo_ricavi and Campo_iva create the controls, and Uscita_prezzi
 * later recognises them by pointer when the focus leaves. A change of price or VAT code ends in
 * calcoloprezzo, which works on Aliquota and the remembered pair m_prezzi. Cost visibility takes
 * two steps: Leggi_visibilita_costi sets the flags from the settings and Applica_costi carries
 * them to the controls.
 */
#include "masterdata/articoli_mezzi/anagrafica_mezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vorn {

// Each filter exists twice, as a dBase expression and as SQL, and both are handed to the VAT
// lookup; a change to one needs its counterpart in the other. The $ operator tests for a
// substring, so a blank ACC4 passes as well as "V", which the SQL text spells out with IS NULL.
const char *const kFiltro_iva_vendite =
    "UPPER(ACC4)$ \"V \" .AND. UPPER(RIGA1)<>\"RIT.\" .AND. UPPER(VENTILA)<>\"N\" .AND. !EMPTY(CODICE) .AND. "
    "(!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA)";
const char *const kFiltro_iva_vendite_sql =
    "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT "
    "NULL) AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND (UPPER(ACC5)<>'S') AND (INDETRA IS NULL)";

const char *const kFiltro_iva_telai = "(UPPER(ACC4)$\" V\").AND.INDETRA=0.AND.!EMPTY(CODICE)";
const char *const kFiltro_iva_telai_sql =
    "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (INDETRA IS NULL) AND (CODICE IS NOT NULL)";

Anagrafica_mezzi::Anagrafica_mezzi(QWidget *owner, Descrizione_scheda descrizione, bool esenzione,
                                   const char *filtro_iva, const char *filtro_iva_sql)
    : TFM_ANAGRAFICA(owner, std::move(descrizione)), m_esenzione(esenzione), m_filtro_iva(filtro_iva),
      m_filtro_iva_sql(filtro_iva_sql)
{
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma i dati del mezzo"));
    TB_DEL->setText(QStringLiteral(" Elimina"));
    TB_DEL->setToolTip(QStringLiteral("F3 - Elimina il mezzo"));
}

Anagrafica_mezzi::~Anagrafica_mezzi() = default;

void Anagrafica_mezzi::Campo_ricavi()
{
    m_mmcc_ric = Intero(QStringLiteral("MMCC_RICAV"), 4);
    m_ssss_ric = Intero(QStringLiteral("SSSS_RICAV"), 4);
    m_d_ric = Etichetta(QStringLiteral("MCSSRICAV"));
    Riga(QStringLiteral("Codice Ricavi"),
         {m_mmcc_ric, m_ssss_ric,
          Pulsante_ricerca(QStringLiteral("BTR_MCSSRICAV"), QStringLiteral("Ricerca Codice Ricavi"),
                           [this] { Lista_conti(m_mmcc_ric, m_ssss_ric, m_d_ric, true); }),
          m_d_ric});
}

void Anagrafica_mezzi::Campo_iva()
{
    ED_ALIQUOTA = Testo(QStringLiteral("ALIQUOTA"), 4, true);
    m_d_iva = Etichetta(QStringLiteral("ALIQUOTA"));
    Riga(QStringLiteral("Codice IVA"),
         {ED_ALIQUOTA,
          Pulsante_ricerca(QStringLiteral("BTR_ALIQUOTA"), QStringLiteral("Ricerca Codice IVA"),
                           [this] { Codice_iva(true); }),
          m_d_iva});
}

void Anagrafica_mezzi::calcoloprezzo(int tipo)
{
    Prezzi_laterali(tipo, Aliquota, AE_PREZZO, AE_PREZZOLOR, m_prezzi);
}

void Anagrafica_mezzi::Codice_iva(bool apri_lista)
{
    Codice_iva_laterale(ED_ALIQUOTA, m_d_iva, QString::fromLatin1(m_filtro_iva), QString::fromLatin1(m_filtro_iva_sql),
                        apri_lista, m_esenzione);
    // The order matters: the lookup may change the code in the field, the rate is then read from
    // that code, and the prices are recalculated with the new rate.
    Aliquota = Aliquota_codice();
    calcoloprezzo(3);
}

double Anagrafica_mezzi::Aliquota_codice()
{
    return Aliquota_laterale(ED_ALIQUOTA, m_d_iva);
}

bool Anagrafica_mezzi::Uscita_prezzi(QWidget *w)
{
    if (w == AE_PREZZO) {
        // The recalculation runs only if the number differs from the remembered one. Passing
        // through an untouched net price therefore does not recompute the gross one, and rounding
        // cannot creep in. The function still returns true, since the field was one of its own.
        if (Stringa_in_numero(AE_PREZZO->text()) != m_prezzi.netto_ricordato)
            calcoloprezzo(1);
    } else if (w == AE_PREZZOLOR) {
        if (Stringa_in_numero(AE_PREZZOLOR->text()) != m_prezzi.lordo_ricordato)
            calcoloprezzo(2);
    } else if (w == ED_ALIQUOTA) {
        Codice_iva(false);
    } else if (w == m_ssss_for) {
        // An account is looked up on leaving its second number, when both halves have been
        // entered.
        Fornitore_laterale(m_mmcc_for, m_ssss_for, m_d_for, true);
    } else if (w == m_ssss_ric) {
        Conto_laterale(m_mmcc_ric, m_ssss_ric, m_d_ric, true, true);
    } else {
        return false;
    }
    return true;
}

bool Anagrafica_mezzi::Tasto_salva_e_lascia(QKeyEvent *e)
{
    // The keypad flag is ignored, any other modifier rejects the key. The result says that the key
    // was consumed, not that the save succeeded.
    if (e->key() == Qt::Key_F9 && !(e->modifiers() & ~Qt::KeypadModifier)) {
        TB_CONARTClick();
        return true;
    }
    return false;
}

bool Anagrafica_mezzi::Depositi_attivi()
{
    Tabella *mag = Tabella_laterale(QStringLiteral("TAB_MAG"));
    try {
        mag->Refresh();
        mag->GoTop();
        return !mag->Eof() && mag->GetTrimString("DEPOSITI").toUpper() == u"S";
    } catch (const TableError &e) {
        Errore_tabella(*mag, e);
        return false;
    }
}

bool Anagrafica_mezzi::Leggi_visibilita_costi()
{
    Tabella *mag = Tabella_laterale(QStringLiteral("TAB_MAG"));
    try {
        mag->Refresh();
        mag->GoTop();
        // An empty settings table hides the costs just as a value other than "S" does. On a table
        // error the assignment is not reached, so both flags keep their previous values and the
        // caller gets false.
        m_pannelli_costi = m_campi_costi = !mag->Eof() && mag->GetTrimString("ATINPTOT").toUpper() == u"S";
    } catch (const TableError &e) {
        Errore_tabella(*mag, e);
        return false;
    }
    return true;
}

void Anagrafica_mezzi::Applica_costi()
{
    // Names without a matching child widget are skipped, so a card may list controls it did not
    // create.
    for (const QString &n : m_pannelli_nomi)
        if (QWidget *w = findChild<QWidget *>(n))
            w->setEnabled(m_pannelli_costi);
    for (const QString &n : m_costi_nomi)
        if (QWidget *w = findChild<QWidget *>(n))
            w->setVisible(m_campi_costi);
}

void Anagrafica_mezzi::IMG_CODICEClick()
{
    // One way only: the panels are enabled and nothing here disables them again. The cost fields
    // have their own flag, which this click leaves alone.
    if (m_pannelli_costi)
        return;
    m_pannelli_costi = true;
    Applica_costi();
}

void Anagrafica_mezzi::IMG_DESCClick()
{
    m_campi_costi = true;
    Applica_costi();
}

QStringList Anagrafica_mezzi::Nomi_depositi()
{
    QStringList nomi;
    Tabella *dep = Tabella_laterale(QStringLiteral("TAB_DEP"));
    try {
        dep->Refresh();
        dep->GoTop();
        // The position in the list is the deposit number minus one, so a missing field or an empty
        // table adds an empty name instead of shifting the others. After a table error the list
        // may hold fewer than 32 names: check its size before indexing.
        for (int i = 1; i <= 32; ++i)
            nomi << (!dep->Eof() && dep->FieldNum("DESC" + std::to_string(i)) > 0
                         ? dep->GetTrimString("DESC" + std::to_string(i))
                         : QString());
    } catch (const TableError &e) {
        Errore_tabella(*dep, e);
    }
    return nomi;
}

} // namespace vorn
