#include "masterdata/codici/u_gesalb.h"

#include "lib/anagrafiche/alberghi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QLineEdit>

#include <optional>

namespace vorn {

TFM_GESALB *FM_GESALB = nullptr;

namespace {

Descrizione_scheda Descrizione_alberghi()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire il nome dell'albergo");
    d.nome_form = QStringLiteral("FM_GESALB");
    d.titolo = QStringLiteral(" Gestione Alberghi");
    d.tabella = QStringLiteral("TRU_ALBE");
    d.opzioni = QStringLiteral("BEKMNRSU");
    d.larghezza_codice = 4;
    d.spazi_iniziali = false;
    d.bloccato = QStringLiteral(" Albergo bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Alberghi vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice Albergo già presente in archivio.");
    d.elimina = QStringLiteral("ATTENZIONE !\n\nEliminazione Albergo. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Alberghi ");
    d.campo_descrizione = QStringLiteral("NOME");
    d.salvataggio = QStringLiteral(" Salvataggio dati in corso ...");
    return d;
}

} // namespace

TFM_GESALB::TFM_GESALB(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_alberghi())
{
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 4, true);
    QLineEdit *nome = Testo(QStringLiteral("NOME"), 60);
    Campo(QStringLiteral("NOME"))->taglia = true;
    Imposta_codice(codice, nome);
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Albergo"), {nome});
    Riga(QStringLiteral("Indirizzo"), {Testo(QStringLiteral("INDIRIZZO"), 50)});
    Riga(QStringLiteral("Cap"), {Testo(QStringLiteral("CAP"), 5)});
    Riga(QStringLiteral("Località"), {Testo(QStringLiteral("LOCALITA"), 50)});
    Riga(QStringLiteral("Provincia"), {Testo(QStringLiteral("PROV"), 2)});
    Riga(QStringLiteral("Costo a notte"), {Numero(QStringLiteral("COSTO"), 2, 15)});
    Riga(QStringLiteral("Categoria"), {Testo(QStringLiteral("CATEGORIA"), 15)});
    for (int i = 1; i <= 2; ++i)
        Gruppo(QStringLiteral("Contatto"), {},
               {{QStringLiteral("Nominativo"), {Testo(QStringLiteral("CONTATTO%1").arg(i), 30)}},
                {QStringLiteral("Telefono"), {Testo(QStringLiteral("TELEFONO%1").arg(i), 30)}},
                {QStringLiteral("Email"), {Testo(QStringLiteral("EMAIL%1").arg(i), 100, false, true)}}});
}

int TFM_GESALB::Ricerca_codice(bool con_lista)
{
    if (con_lista)
        return Apri_lista_alberghi(Archivio(), Codice()->text().trimmed(), 1, false);
    QString nome, codice;
    return Trova_albergo(Codice()->text(), nome, codice, 1, &Archivio(), true);
}

bool TFM_GESALB::Eliminazione_ammessa()
{
    Mostra_stato(QStringLiteral(" Eliminazione dati in corso ..."));
    std::optional<ui::BusyCursor> clessidra(std::in_place);
    if (Trova_trasferta_albergo(Codice()->text().trimmed()))
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAlbergo movimentato.\n\nImpossibile eliminarlo."));
    clessidra.reset();
    Mostra_stato(QStringLiteral(" Modifica"));
    return false;
}

// A loaded record starts on its name (the code is frozen).
QWidget *TFM_GESALB::Fuoco_caricamento() const
{
    return Primo_campo();
}

} // namespace vorn
