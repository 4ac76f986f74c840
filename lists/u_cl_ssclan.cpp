/*
 * Supplies the customer flavour of the shared list print: it fills one description with table
 * name, captions, templates and groupings, and hands it to the base form, which holds all the
 * behaviour.
 */
#include "lists/u_cl_ssclan.h"

namespace vorn {

// Starts null, and the constructor below does not set it.
TFM_CL_SSCLAN *FM_CL_SSCLAN = nullptr;

namespace {

Descrizione_stampa_conti Descrizione_clienti()
{
    using R = Raggruppamento;
    using T = Tipo_lista;
    Descrizione_stampa_conti d;
    d.nome_form = QStringLiteral("FM_CL_SSCLAN");
    d.titolo = QStringLiteral(" Lista Clienti");
    d.tabella = QStringLiteral("CLIENTI");
    d.plurale = QStringLiteral("Clienti");
    d.singolare = QStringLiteral("cliente");
    d.campo_nome = QStringLiteral("CLIENTE");
    d.selezione = QStringLiteral("CB_CLIENTI");
    // Order matters here: each kind pairs by position with the template in modelli, so T::Note at
    // index 2 goes with the "Lista note" file at index 2. Add, remove or move entries in both
    // lists together.
    d.tipi = {T::Completa, T::Ridotta, T::Note, T::Indirizzi, T::Etichette, T::Riepilogo_iva};
    d.modelli = {
        QStringLiteral("Clienti - Anagrafica completa.rtm"), QStringLiteral("Clienti - Anagrafica ridotta.rtm"),
        QStringLiteral("Clienti - Lista note.rtm"),          QStringLiteral("Clienti - Anagrafica indirizzi.rtm"),
        QStringLiteral("Clienti - Etichette busta.rtm"),     QStringLiteral("Clienti - Riepilogo dati IVA.rtm")};
    d.voci_selezione = {QStringLiteral("Tutti"), QStringLiteral("Persone fisiche (con codice fiscale)"),
                        QStringLiteral("Persone giuridiche (con partita iva)"),
                        QStringLiteral("Senza partita Iva e codice fiscale")};
    d.raggruppamenti = {R::Disattivato, R::Codice_iso, R::Regione,   R::Regione_provincia,
                        R::Provincia,   R::Cap,        R::Agente,    R::Status,
                        R::Zona,        R::Gruppo,     R::Categoria, R::Listino};
    // filtri_completi, riga_cliente and titolo_gruppi keep their header defaults, so customers get
    // the full filters and the live customer pipeline.
    return d;
}

} // namespace

TFM_CL_SSCLAN::TFM_CL_SSCLAN(QWidget *owner) : TFM_STAMPA_CONTI(owner, Descrizione_clienti()) {}

} // namespace vorn
