/*
 * Adds a notes panel and a refusal rule to the shared customer and supplier list. On show, a
 * visible note column makes the list open its notes table, and success decides whether the panel
 * appears. Each change of row then gathers the customer's two note fields and the matching lines
 * of the notes table into the panel's text. If the notes table can't be opened, the note columns
 * are hidden and the list goes on without them.
 */
#include "lists/u_listaclienti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vorn {

TFM_LISTACLIENTI *FM_LISTACLIENTI = nullptr;

struct TFM_LISTACLIENTI::Stato
{
    Tabella clinote{QStringLiteral("CLINOTE")};
    Tabella tabm2{QStringLiteral("TABM2")};
    // Decided in Mostra_form; while it is false, Riga_corrente returns at once and reads no notes.
    bool pannello = false;
};

TFM_LISTACLIENTI::TFM_LISTACLIENTI(QWidget *owner)
    : Lista_anagrafica(owner,
                       {QStringLiteral("TFM_LISTACLIENTI"), QStringLiteral(" Clienti"), QStringLiteral("_DBCLI.INI"),
                        QStringLiteral("Seleziona il cliente ed esce"), QString()},
                       true),
      s(new Stato)
{
    PN_G_NOT = Pannello_note(this, QStringLiteral("note  "), 70, Memo1);
    auto *v = static_cast<QVBoxLayout *>(layout());
    // Inserting at count minus one puts the panel just before the layout's last item. The cast
    // relies on the base form having a vertical layout.
    v->insertWidget(v->count() - 1, PN_G_NOT);
    // The status text, and an empty panel beside it.
    SB_INFO->setPanels({600, 0});
    Scrivi_stato(Testo_stato);
}

TFM_LISTACLIENTI::~TFM_LISTACLIENTI()
{
    s->clinote.Close();
    s->tabm2.Close();
}

Tabella *TFM_LISTACLIENTI::Note() const
{
    // Null before the notes are opened and after the form closes, so callers must test it.
    return s->clinote.IsOpen() ? &s->clinote : nullptr;
}

bool TFM_LISTACLIENTI::Note_visibili()
{
    for (const char *n : {"DBG_LISNOTE1", "DBG_LISNOTE2"})
        if (const int c = DBG_LIS->columnByName(QString::fromLatin1(n)); c >= 0 && DBG_LIS->columnVisible(c))
            return true;
    return false;
}

void TFM_LISTACLIENTI::Nascondi_note()
{
    for (const char *n : {"DBG_LISNOTE1", "DBG_LISNOTE2"})
        DBG_LIS->setColumnVisible(DBG_LIS->columnByName(QString::fromLatin1(n)), false);
}

bool TFM_LISTACLIENTI::Apri_note()
{
    // Both the show and the choice of columns call this, so a second call has to be harmless.
    if (s->clinote.IsOpen())
        return true;
    const bool ok = Apri_archivi(false, {&s->clinote}, {}, s->tabm2, true);
    if (!ok)
        s->clinote.Close();
    // This table serves just the opening call and is closed whether that succeeded or not.
    s->tabm2.Close();
    return ok;
}

void TFM_LISTACLIENTI::Mostra_form()
{
    if (Note_visibili() && !Apri_note())
        Nascondi_note();
    // Visibility is asked again because the step above may have hidden the columns.
    s->pannello = s->clinote.IsOpen() && Note_visibili();
    PN_G_NOT->setVisible(s->pannello);
}

void TFM_LISTACLIENTI::Dopo_scelta_colonne()
{
    // A note column shown needs the notes table; without it, it stays hidden.
    if (Note_visibili() && !Apri_note())
        Nascondi_note();
}

void TFM_LISTACLIENTI::Chiudi_form()
{
    s->tabm2.Close();
    s->clinote.Close();
}

bool TFM_LISTACLIENTI::Campo_della_tabella(const ui::GridColumn &colonna) const
{
    // The note columns are fields of CLIENTI itself.
    return colonna.sourceTable.isEmpty() || colonna.sourceTable == QLatin1String("CLINOTE");
}

bool TFM_LISTACLIENTI::Accetta_record()
{
    return Tabella_lista->GetTrimString("NOTE2") != QLatin1String("**");
}

void TFM_LISTACLIENTI::Riga_corrente()
{
    if (!s->pannello)
        return;
    QString note1, note2;
    int mmcc = 0, ssss = 0;
    if (const SqlRowSet *r = Risultato()) {
        // At the end of the rows there is no customer to read, and the panel keeps its previous
        // text.
        if (r->eof())
            return;
        note1 = r->getString("NOTE1");
        note2 = r->getString("NOTE2");
        mmcc = int(r->getInteger("MMCC"));
        ssss = int(r->getInteger("SSSS"));
    } else {
        if (Tabella_lista->Eof())
            return;
        note1 = Tabella_lista->GetTrimString("NOTE1");
        note2 = Tabella_lista->GetTrimString("NOTE2");
        mmcc = Tabella_lista->GetInteger("MMCC");
        ssss = Tabella_lista->GetInteger("SSSS");
    }
    QStringList righe;
    for (const QString &n : {note1.trimmed(), note2.trimmed()})
        if (!n.isEmpty())
            righe << n;
    // A code with a zero part has no lines to look for, and just the customer's own two notes are
    // shown.
    if (mmcc > 0 && ssss > 0) {
        Tabella &note = s->clinote;
        const QString codice = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
        try {
            note.Refresh();
            note.SetOrder(1);
            // The seek gives the starting record and the walk ends at the first one with another
            // code. This relies on order 1 keeping a customer's lines together; the test also
            // stops a seek that landed on another customer.
            for (note.Seek(codice); !note.Eof(); note.Skip(1)) {
                if (note.GetInteger("MMCC") != mmcc || note.GetInteger("SSSS") != ssss)
                    break;
                if (const QString t = note.GetTrimString("NOTE"); !t.isEmpty())
                    righe << t;
            }
        } catch (const TableError &e) {
            // Unreadable notes leave the panel with the customer's own notes.
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
        }
    }
    // The text is replaced as a whole, so a customer without notes empties the panel. Everything
    // is shown in lower case, whatever the case stored.
    Memo1->setPlainText(righe.join(QLatin1Char('\n')).toLower());
    // Brings the panel back to its first line.
    Memo1->moveCursor(QTextCursor::Start);
}

int Mostra_lista_clienti(Tabella &clienti)
{
    return Mostra_lista(FM_LISTACLIENTI, clienti);
}

} // namespace vorn
