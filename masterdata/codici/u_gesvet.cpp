/*
 * Describes and builds the window for a table whose codes are record numbers, with the status code
 * as its one link to a side table. The base loads and saves the registered controls; the hooks
 * here keep the status description in step with its code. That description is refreshed silently
 * after a load, checked with a list on leaving the field, and chosen directly through the button.
 */
#include "masterdata/codici/u_gesvet.h"

#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

TFM_GESVET *FM_GESVET = nullptr;

namespace {

Descrizione_scheda Descrizione_vettori()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire il nominativo");
    d.nome_ricerca = QStringLiteral("BTR_VETTORE");
    d.nome_form = QStringLiteral("FM_GESVET");
    d.titolo = QStringLiteral("Gestione Vettori");
    d.tabella = QStringLiteral("VETTORI");
    // The base creates and opens this table; the status lookups find it by this name and fail when
    // it is not listed here.
    d.altre_tabelle = {QStringLiteral("TIPOSTAT")};
    d.tipo = Tipo_codice::Numero_record;
    d.bloccato = QStringLiteral(" Vettore bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Vettori vuoto.");
    d.elimina = QStringLiteral("Eliminazione vettore. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Vettori ");
    d.titolo_lista = QStringLiteral("Vettore");
    d.lista = {{QStringLiteral("RECORD"), QStringLiteral("Codice"), 70, -1, {}},
               {QStringLiteral("NOMINATIVO"), QStringLiteral("Nominativo"), 500, 1, QStringLiteral("UPPER(\"°\")")}};
    return d;
}

// The first column doubles as the field that Descrizione_laterale compares with the typed code, so
// CODICE must stay in front.
const std::vector<Colonna_elenco> kColonne_status{
    {QStringLiteral("CODICE"), QStringLiteral("Codice"), 60, 1, QStringLiteral("UPPER(\"°\")")},
    {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 500, 0, {}}};

} // namespace

TFM_GESVET::TFM_GESVET(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_vettori())
{
    QLineEdit *nome = Testo(QStringLiteral("NOMINATIVO"), 30);
    Riga(QStringLiteral("Vettore"), {nome});
    auto *codice = Codice_numerico(QStringLiteral("AE_CODICE"), 3);
    // Comes before the code's Riga because it creates BTR_CODICE. The code control is not bound to
    // a table field: a load shows the record number in it.
    Imposta_codice(codice, nome);
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Indirizzo"), {Testo(QStringLiteral("INDIRIZZO"), 30)});
    Riga(QStringLiteral("Cap"), {Testo(QStringLiteral("CAP"), 5)});
    Riga(QStringLiteral("Località"), {Testo(QStringLiteral("LOCALITA"), 30)});
    Riga(QStringLiteral("Provincia"), {Testo(QStringLiteral("PROVINCIA"), 2)});
    Riga(QStringLiteral("Partita Iva"), {Testo(QStringLiteral("COD_PARTIV"), 11, true)});
    Riga(QStringLiteral("Codice Fiscale"), {Testo(QStringLiteral("COD_FISCAL"), 16, true)});
    Riga(QStringLiteral("Telefono"), {Testo(QStringLiteral("TELEFONO"), 15)});
    Riga(QStringLiteral("Fax"), {Testo(QStringLiteral("TELEFAX"), 15)});
    ED_STATUS = Testo(QStringLiteral("STATUS"), 2, true);
    LB_D_STATUS = Etichetta(QStringLiteral("STATUS"));
    Riga(QStringLiteral("Status"), {ED_STATUS,
                                    Pulsante_ricerca(QStringLiteral("BTR_STATUS"), QStringLiteral("Ricerca lo status"),
                                                     [this] { BTR_STATUSClick(); }),
                                    LB_D_STATUS});
    // Numero takes the decimals before the width: 2 decimals in 15 characters.
    Riga(QStringLiteral("Limite spese"), {Numero(QStringLiteral("LIMITE"), 2, 15)});
    Riga(QStringLiteral("% Maggiorazione"), {Numero(QStringLiteral("MAGGIORAZI"), 2, 5, true)});
}

void TFM_GESVET::Dopo_caricamento()
{
    // An unknown status only empties the label here, with no list opened, so browsing is not
    // interrupted by a dialog.
    Descrizione_laterale(QStringLiteral("TIPOSTAT"), ED_STATUS, 2, QStringLiteral("DESC"), LB_D_STATUS, false, {},
                         kColonne_status);
}

void TFM_GESVET::Uscita_campo(QWidget *w)
{
    if (w == ED_STATUS)
        Descrizione_laterale(QStringLiteral("TIPOSTAT"), ED_STATUS, 2, QStringLiteral("DESC"), LB_D_STATUS, true,
                             QStringLiteral("Status"), kColonne_status);
}

void TFM_GESVET::BTR_STATUSClick()
{
    Lista_laterale(QStringLiteral("TIPOSTAT"), ED_STATUS, QStringLiteral("CODICE"), QStringLiteral("DESC"), LB_D_STATUS,
                   QStringLiteral("Status"), kColonne_status);
}

} // namespace vorn
