/*
 * Sets up the window for the TIPOPROD table: a descriptor function gives TFM_ANAGRAFICA its
 * settings, and the constructor adds the code and description rows and two button hints, with no
 * behaviour overridden.
 */
#include "masterdata/regole/u_segestippro.h"

#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

TFM_SEGESTIPPRO *FM_SEGESTIPPRO = nullptr;

namespace {

// Called while the base is still being constructed, so it must stay free of anything that belongs
// to the form.
Descrizione_scheda Descrizione_tipi()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione");
    d.nome_form = QStringLiteral("FM_SEGESTIPPRO");
    d.titolo = QStringLiteral(" Gestione Tipo Prodotti");
    d.tabella = QStringLiteral("TIPOPROD");
    d.opzioni = QStringLiteral("MPST");
    // The same width as the CODICE entry in the constructor; they have to change together.
    d.larghezza_codice = 5;
    d.spazi_iniziali = false;
    d.bloccato = QStringLiteral(" Codice bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice già presente in archivio. Codice non confermato");
    d.elimina = QStringLiteral("Eliminazione Tipo Prodotto. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Tipo Prodotto ");
    d.titolo_lista = QStringLiteral("Tipo Prodotto");
    // CODICE and DESC are named as text here, in the print columns and in the constructor, and the
    // compiler would not notice one that no longer matches the table.
    d.lista = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 80, 1, QStringLiteral("UPPER(\"°\")")},
               {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 400, 0, {}}};
    d.titolo_stampa = QStringLiteral("LISTA TIPI PRODOTTO");
    d.stampa = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 30, 0, {}},
                {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 100, 0, {}}};
    d.stampa_solo_nuovo = true;
    return d;
}

} // namespace

TFM_SEGESTIPPRO::TFM_SEGESTIPPRO(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_tipi())
{
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 5, true);
    QLineEdit *desc = Testo(QStringLiteral("DESC"), 30);
    // Tells the base which control is the code and which comes first after it, so both must exist
    // by this point.
    Imposta_codice(codice, desc);
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Descrizione"), {desc});
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma i dati del Tipo Prodotto"));
    TB_DEL->setToolTip(QStringLiteral("F3 - Elimina il Tipo Prodotto"));
}

} // namespace vorn
