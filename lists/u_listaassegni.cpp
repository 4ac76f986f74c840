/*
 * Shows the list of cheques of one section, customers (C) or suppliers (F), and returns the user's
 * choice. Mostra_lista_assegni fixes the section, creates the form, runs it through
 * Esegui_lista_documenti and frees it. Colonne ties columns to index orders through the first two
 * digits of their seek keys; when the user types, Cerca_digitato reads them to switch order, then
 * searches by key or, for the partner's name, through Cerca_partner. The letter in m_tipo runs
 * through keys, scopes and table names, so these must agree on it.
 */
#include "lists/u_listaassegni.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lists/colonne_liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/grid.h"

namespace vorn {

TFM_LISTAASSEGNI *FM_LISTAASSEGNI = nullptr;

namespace {

// Table name of the section's partners. It serves both as the source of the RAG_SOC column and for
// the lookup in Cerca_partner, which must use the same table.
QString Partner(QChar tipo)
{
    return tipo == u'F' ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI");
}

} // namespace

// A tipo other than F becomes C, so the letter placed in keys and scopes is one of these two.
TFM_LISTAASSEGNI::TFM_LISTAASSEGNI(QWidget *owner, QChar tipo)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTAASSEGNI"), QStringLiteral(" Lista Assegni"),
                                    QStringLiteral("_DBASSEG.INI"), QStringLiteral("Seleziona l'assegno ed esce"),
                                    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")},
                                   false,
                                   {}}),
      m_tipo(tipo == u'F' ? u'F' : u'C')
{
    resize(800, 600);
}

std::vector<ui::GridColumn> TFM_LISTAASSEGNI::Colonne() const
{
    // The section (a fixed letter) leads every key of ASSEGNI.
    const QString t = QStringLiteral("\"") + m_tipo + QStringLiteral("\"+");
    // Joins order number, section and expression. For section C, order 05 and UPPER("°") the
    // result is 05+"C"+UPPER("°"). The order must keep two digits, because Cerca_digitato reads
    // exactly the first two characters.
    auto chiave = [&t](const char *ordine, const char *espressione) {
        return QString::fromLatin1(ordine) + QStringLiteral("+") + t + QString::fromUtf8(espressione);
    };
    ui::GridColumn data = Colonna_lista("DATA", "data registrazione", 110, 1);
    data.seekKey = chiave("03", "DTOS(CTOD(\"\u00B0\"))");
    data.alignment = Qt::AlignCenter;
    data.canHide = false;
    ui::GridColumn incassato = Colonna_lista("INCASSATO", "inc.", 30);
    incassato.checkColumn = true;
    incassato.alignment = Qt::AlignCenter;
    // Only the value 1 is marked; others show as blank.
    incassato.getText = [](const QVariant &v) { return v.toInt() == 1 ? QStringLiteral("x") : QString(); };
    ui::GridColumn mmcc = Colonna_picture(Colonna_lista("MMCC", "", 50, 1), QStringLiteral("@ZE 9999"), 0, false);
    mmcc.seekKey = chiave("01", "STR(\u00B0,4)");
    ui::GridColumn ssss = Colonna_picture(Colonna_lista("SSSS", "", 50, 1), QStringLiteral("@ZE 9999"), 0, false);
    // In order 1 SSSS comes after MMCC, so its key has to begin with the MMCC part.
    ssss.seekKey = chiave("01", "STR([DBG_LISMMCC],4)+STR(\u00B0,4)");
    ui::GridColumn ragione = Colonna_lista("RAG_SOC", "", 300, 2);
    ragione.caption =
        QStringLiteral("ragione sociale ") + (m_tipo == u'F' ? QStringLiteral("fornitore") : QStringLiteral("cliente"));
    // Order 1 is the account order, which Cerca_partner needs current when it seeks the partner's
    // first cheque.
    ragione.seekKey = chiave("01", "UPPER(\"\u00B0\")");
    ragione.sourceTable = Partner(m_tipo);
    ui::GridColumn numero = Colonna_lista("NUMERO", "n\u00B0 assegno", 150, 1);
    numero.seekKey = chiave("05", "UPPER(\"\u00B0\")");
    numero.canHide = false;
    ui::GridColumn importo =
        Colonna_picture(Colonna_lista("IMPORTO", "importo", 100), QStringLiteral("@ZE 999.999.999.999,99"), 2, false);
    ui::GridColumn scadenza = Colonna_lista("SCADENZA", "data", 100, 1);
    scadenza.seekKey = chiave("02", "DTOS(CTOD(\"\u00B0\"))");
    scadenza.alignment = Qt::AlignCenter;
    ui::GridColumn incasso = Colonna_lista("DATAINC", "data incasso", 100, 1);
    incasso.seekKey = chiave("06", "DTOS(CTOD(\"\u00B0\"))");
    incasso.alignment = Qt::AlignCenter;
    return {data,   incassato, mmcc,     ssss,    ragione,
            numero, importo,   scadenza, incasso, Colonna_lista("NOTE", "note", 400)};
}

// Sorting for the order numbers used in the seek keys of Colonne: 1, 2, 3, 5 and 6. Apart from
// order 1, which starts with the account, ties are broken by account. Other numbers give an empty
// string, so no sorting. A new order in Colonne needs its case here.
QString TFM_LISTAASSEGNI::Ordine_ricerca(int ordine) const
{
    switch (ordine) {
    case 1:
        return QStringLiteral("ORDER BY A.MMCC,A.SSSS,A.SCADENZA ");
    case 2:
        return QStringLiteral("ORDER BY A.SCADENZA,A.MMCC,A.SSSS ");
    case 3:
        return QStringLiteral("ORDER BY A.DATA,A.MMCC,A.SSSS ");
    case 5:
        return QStringLiteral("ORDER BY A.NUMERO,A.MMCC,A.SSSS ");
    case 6:
        return QStringLiteral("ORDER BY A.DATAINC,A.MMCC,A.SSSS ");
    default:
        return {};
    }
}

// The order of the column becomes current with the section's scope, so the
// list keeps to one section in every order.
bool TFM_LISTAASSEGNI::Cerca_digitato(const ui::SeekRequest &r, QString *errore)
{
    const int colonna = DBG_LIS->focusedColumn();
    if (colonna < 0 || !Tabella_lista)
        return false;
    const ui::GridColumn &c = Colonne_lista()[size_t(colonna)];
    // A key starting with 05 gives 5. A column without a key gives 0, which leaves the current
    // order alone.
    const int ordine = c.seekKey.left(2).trimmed().toInt();
    try {
        if (ordine > 0 && ordine != Tabella_lista->IndexOrd()) {
            // The record is noted before order and scope change, so that the user stays on the
            // same row afterwards. At end of file there is no row to return to, and 0 stands for
            // that.
            const uint32_t qui = Tabella_lista->Eof() ? 0 : Tabella_lista->RecNo();
            Tabella_lista->SetOrder(ordine);
            // The same letter as top and bottom limits the order to one section. It follows
            // SetOrder because it is meant for the order just made current.
            Tabella_lista->SetScope(QString(m_tipo), QString(m_tipo));
            if (qui > 0)
                Tabella_lista->Go(qui);
        }
    } catch (const TableError &e) {
        Errore_tabella(*Tabella_lista, e);
        return false;
    }
    // Tag 2 marks the column searched by choosing from the partner list instead of by key. The
    // caller's error text is emptied first, and errore may be null.
    if (c.tag == 2) {
        if (errore)
            errore->clear();
        return Cerca_partner(r.typed);
    }
    return Lista_documenti_base::Cerca_digitato(r, errore);
}

// The partner chosen in its own list, then its first cheque of the section
// in order 1 (the first cheque of the order when it has none).
bool TFM_LISTAASSEGNI::Cerca_partner(const QString &testo)
{
    Tabella *partner = Tabella_lookup(Partner(m_tipo));
    if (!partner)
        return false;
    int mmcc = 0, ssss = 0;
    try {
        const QString nome = testo.trimmed().toUpper();
        // The choice comes back as a record number of the partner table. With 0 or less nothing
        // was chosen, mmcc and ssss stay 0, and the method returns false further down without
        // having moved the cheque list.
        const int r = m_tipo == u'F' ? Apri_lista_fornitori(*partner, nome, 0, 2, 0)
                                     : Apri_lista_clienti(*partner, nome, 0, 2, 0);
        if (r > 0) {
            partner->Go(uint32_t(r));
            mmcc = partner->GetInteger("MMCC");
            ssss = partner->GetInteger("SSSS");
        }
    } catch (const TableError &e) {
        Errore_tabella(*partner, e);
        return false;
    }
    if (mmcc <= 0 || ssss <= 0)
        return false;
    Tabella &t = *Tabella_lista;
    try {
        t.GoTop();
        const bool soft = t.SoftSeek();
        // Soft seek makes a failed search stop at the next higher key instead of at end of file.
        // The previous setting is noted so it can be put back after the seek.
        t.SetSoftSeek(true);
        t.Seek(QString(m_tipo) + Chiave_conto(mmcc, ssss));
        t.SetSoftSeek(soft);
        // Because of the soft seek, the record reached may belong to someone else: asking for
        // 12/345 can stop at 12/400. Account and section are therefore compared, and a mismatch
        // goes back to the top.
        if (t.Eof() || t.GetInteger("MMCC") != mmcc || t.GetInteger("SSSS") != ssss ||
            t.GetTrimString("TIPO").toUpper() != QString(m_tipo))
            t.GoTop();
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        return false;
    }
    // True also when the partner has no cheque, as the list then stands on its first row; false
    // when there is no row at all.
    return !t.Eof();
}

int Mostra_lista_assegni(Parametri_lista_documenti &p)
{
    // Case and surrounding blanks don't matter; an empty or unknown value means customers.
    const QChar tipo = p.tipo_parte.trimmed().toUpper() == QLatin1String("F") ? u'F' : u'C';
    if (tipo == u'F') {
        // The partner table arrives in clienti for both sections. For suppliers it is moved to
        // fornitori, and as p is a reference the caller's structure changes too.
        p.fornitori = p.clienti;
        p.clienti = nullptr;
    }
    // The section is one of two fixed letters, never typed text.
    p.condizione_sql = QStringLiteral("TIPO='") + tipo + QStringLiteral("'");
    // The condition and the tables in p must be settled before Esegui_lista_documenti runs, and
    // the form is freed only after its result has been copied to scelto.
    Crea_lista(FM_LISTAASSEGNI, tipo);
    const int scelto = Esegui_lista_documenti(*FM_LISTAASSEGNI, p);
    ui::freeForm(FM_LISTAASSEGNI);
    return scelto;
}

} // namespace vorn
