#include "masterdata/regole/u_segescom.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/controlli/conversioni.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

TFM_SEGESCOM *FM_SEGESCOM = nullptr;

namespace {

Descrizione_scheda Descrizione_commesse()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la Descrizione");
    d.nome_ricerca = QStringLiteral("BTR_COMMESSA");
    d.nome_form = QStringLiteral("FM_SEGESCOM");
    d.titolo = QStringLiteral(" Gestione Descrizioni Commessa");
    d.tabella = QStringLiteral("DESCCOM");
    d.opzioni = QStringLiteral("DKMPRSU");
    d.campo_codice = QStringLiteral("COMMESSA");
    d.larghezza_codice = 7;
    d.codice_numerico = true;
    d.spazi_iniziali = false;
    d.campo_descrizione = QStringLiteral("DESCRIZION");
    d.senza_codice = QStringLiteral("ATTENZIONE ! Inserire il Codice");
    d.bloccato = QStringLiteral(" Codice bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice già presente in tabella");
    d.elimina = QStringLiteral("ATTENZIONE !\n\nEliminazione codice.\n\nConfermi ?");
    d.titolo_elimina = QStringLiteral(" Descrizioni Commessa ");
    d.titolo_lista = QStringLiteral("Descrizioni Commesse");
    d.lista = {{QStringLiteral("COMMESSA"), QStringLiteral("Numero"), 80, 1, QStringLiteral("STR(°,7)")},
               {QStringLiteral("DESCRIZION"), QStringLiteral("Descrizione"), 400, 0, {}}};
    d.titolo_stampa = QStringLiteral("LISTA DESCRIZIONI COMMESSA");
    d.stampa = {{QStringLiteral("COMMESSA"), QStringLiteral("Codice"), 30, 0, {}},
                {QStringLiteral("DESCRIZION"), QStringLiteral("Descrizione"), 150, 0, {}}};
    d.margine_alto = d.margine_basso = 3;
    d.stampa_solo_nuovo = true;
    d.azzera_dopo_stampa = true;
    return d;
}

} // namespace

TFM_SEGESCOM::TFM_SEGESCOM(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_commesse())
{
    auto *codice = Codice_numerico(QStringLiteral("AE_COMMESSA"), 7);
    QLineEdit *desc = Testo(QStringLiteral("DESCRIZION"), 100);
    Campo(QStringLiteral("DESCRIZION"))->taglia = true;
    Imposta_codice(codice, desc);
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Descrizione"), {desc});
    Riga(QStringLiteral("Codice riepilogo"), {Intero(QStringLiteral("RIEPILOGA"), 7)});
    Riga(QStringLiteral("Note"), {Testo(QStringLiteral("NOTE1"), 60)});
    Riga(QString(), {Testo(QStringLiteral("NOTE2"), 60)});
}

bool TFM_SEGESCOM::Controlli_salvataggio(bool nuovo)
{
    if (!TFM_ANAGRAFICA::Controlli_salvataggio(nuovo))
        return false;
    auto *desc = static_cast<QLineEdit *>(Primo_campo());
    desc->setText(desc->text().trimmed());
    return true;
}

// The job through the shared lookup; a number of 0 left in the field starts
// a new entry again.
int TFM_SEGESCOM::Ricerca_codice(bool con_lista)
{
    const int numero = Stringa_in_intero(Codice()->text());
    if (!con_lista && numero <= 0) {
        Azzera_variabili();
        return 0;
    }
    QString descrizione;
    int trovato = 0;
    return Cerca_commessa(numero, descrizione, trovato, con_lista, &Archivio());
}

} // namespace vorn
