#include "masterdata/codici/u_gesaut.h"

#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

TFM_GESAUT *FM_GESAUT = nullptr;

namespace {

Descrizione_scheda Descrizione_autisti()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire il nome");
    d.nome_ricerca = QStringLiteral("BTR_AUTISTA");
    d.nome_form = QStringLiteral("FM_GESAUT");
    d.titolo = QStringLiteral(" Gestione Autisti");
    d.tabella = QStringLiteral("AUTISTI");
    d.tipo = Tipo_codice::Numero_record;
    d.opzioni = QStringLiteral("F");
    d.campo_nome = QStringLiteral("NOME_AUTIS");
    d.codice_in_eliminazione = false;
    d.bloccato = QStringLiteral(" Autista bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Autisti vuoto.");
    d.elimina = QStringLiteral("Eliminazione autista. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Autisti ");
    d.titolo_lista = QStringLiteral("Autisti");
    d.lista = {{QStringLiteral("RECORD"), QStringLiteral("Codice"), 70, -1, {}},
               {QStringLiteral("NOME_AUTIS"), QStringLiteral("Nome"), 300, 1, QStringLiteral("UPPER(\"°\")")}};
    return d;
}

} // namespace

TFM_GESAUT::TFM_GESAUT(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_autisti())
{
    QLineEdit *nome = Testo(QStringLiteral("NOME_AUTIS"), 30);
    auto *codice = Codice_numerico(QStringLiteral("AE_CODICE"), 3);
    Imposta_codice(codice, nome);
    Riga(QStringLiteral("Autista"), {nome, BTR_CODICE});
    Riga(QStringLiteral("Codice"), {codice});
    Riga(QStringLiteral("Indirizzo"), {Testo(QStringLiteral("INDIRIZZO"), 30)});
    Riga(QStringLiteral("Località"), {Testo(QStringLiteral("LOCALITA"), 30)});
    Riga(QStringLiteral("C.a.p."), {Testo(QStringLiteral("CAP"), 5)});
    Riga(QStringLiteral("Provincia"), {Testo(QStringLiteral("PROVINCIA"), 2)});
    Riga(QStringLiteral("Partita Iva"), {Testo(QStringLiteral("COD_PARTIV"), 11, true)});
    Riga(QStringLiteral("Codice Fiscale"), {Testo(QStringLiteral("COD_FISCAL"), 16, true)});
    Riga(QStringLiteral("Telefono"), {Testo(QStringLiteral("TELEFONO"), 15)});
    Riga(QStringLiteral("Sigla"), {Testo(QStringLiteral("SIGLA_AUTI"), 3, true)});
}

bool TFM_GESAUT::Controlli_salvataggio(bool nuovo)
{
    if (!TFM_ANAGRAFICA::Controlli_salvataggio(nuovo))
        return false;
    auto *sigla = findChild<QLineEdit *>(QStringLiteral("ED_SIGLA_AUTI"));
    if (sigla->text().trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la sigla"));
        sigla->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

} // namespace vorn
