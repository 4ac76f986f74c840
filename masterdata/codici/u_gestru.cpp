/*
 * Describes and builds the window for a table of typed codes, leaving loading, browsing and saving
 * to the base class. The description is filled first and handed to the base constructor; the
 * constructor here then registers the controls, which the base later matches to table fields by
 * name. The overrides supply the code lookup, the check before a deletion and the control that
 * takes the focus after a load.
 */
#include "masterdata/codici/u_gestru.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QLineEdit>

#include <optional>

namespace vorn {

TFM_GESTRU *FM_GESTRU = nullptr;

namespace {

Descrizione_scheda Descrizione_truccatori()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire il nome");
    d.nome_form = QStringLiteral("FM_GESTRU");
    d.titolo = QStringLiteral(" Gestione Truccatori");
    d.tabella = QStringLiteral("TRU_NOMI");
    // The letter U is what makes the base call Ricerca_codice below; without it the generic search
    // and list would run.
    d.opzioni = QStringLiteral("BEKMNRSU");
    d.larghezza_codice = 4;
    d.spazi_iniziali = false;
    d.bloccato = QStringLiteral(" Nominativo bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Truccatori vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice Truccatore già presente in archivio.");
    d.elimina = QStringLiteral("ATTENZIONE !\n\nEliminazione Nominativo. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Truccatori ");
    d.campo_descrizione = QStringLiteral("NOME");
    d.salvataggio = QStringLiteral(" Salvataggio dati in corso ...");
    return d;
}

} // namespace

TFM_GESTRU::TFM_GESTRU(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_truccatori())
{
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 4, true);
    QLineEdit *nome = Testo(QStringLiteral("NOME"), 30);
    Campo(QStringLiteral("NOME"))->taglia = true;
    // Must follow both Testo calls and come before the first Riga: it creates BTR_CODICE, which
    // Riga dereferences.
    Imposta_codice(codice, nome);
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Nominativo"), {nome});
    Riga(QStringLiteral("Telefono"), {Testo(QStringLiteral("TELEFONO"), 30)});
    Riga(QStringLiteral("Cellulare"), {Testo(QStringLiteral("CELLULARE"), 30)});
    Riga(QStringLiteral("Email"), {Testo(QStringLiteral("EMAIL"), 100, false, true)});
}

int TFM_GESTRU::Ricerca_codice(bool con_lista)
{
    // Zero tells the base that nothing was found, without falling back to its own search as a
    // negative result would.
    if (!con_lista && Codice()->text().trimmed().isEmpty())
        return 0;
    Codice_cercato cercato{.codice = Codice()->text(), .lista = con_lista, .tabella = &Archivio()};
    return Cerca_truccatore(cercato);
}

bool TFM_GESTRU::Eliminazione_ammessa()
{
    Mostra_stato(QStringLiteral(" Eliminazione dati in corso ..."));
    std::optional<ui::BusyCursor> clessidra(std::in_place);
    if (Trova_trasferta_truccatore(Codice()->text().trimmed()))
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTruccatore movimentato.\n\nImpossibile eliminarlo."));
    clessidra.reset();
    Mostra_stato(QStringLiteral(" Modifica"));
    return false;
}

// A loaded record starts on its name (the code is frozen).
QWidget *TFM_GESTRU::Fuoco_caricamento() const
{
    return Primo_campo();
}

} // namespace vorn
