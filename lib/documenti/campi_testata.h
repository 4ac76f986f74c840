#pragma once
// Fields that the headers of several documents carry alike, read from and
// written to their records by one routine each:
//  - the customer and the delivery (the header record): MMCC, SSSS, SIGLA,
//    RIFEORD, DESTINATAR, CONS_INDIR, CONS_LOCAL;
//  - the carrier (the header record): CODVET, VETTORE, VET_INDIR, VET_LOCAL,
//    VET_PROVI, VET_CAP;
//  - the transport (the header record): CONSEGNA, CAUSALE, ASPETTO, PORTO,
//    NOTE, COLLI, PESO, ORAINIZIO, DATAINIZIO, ORARITIRO, DATARITIRO and
//    the carrier;
//  - the order the document refers to and the causal's notes (the header's
//    ALT record): TIPODOC_ID, ORD_ID, ORD_DATA, ORD_CUP, ORD_CIG, ORD_COM,
//    NOTECAU1..NOTECAU3.
// A header struct with fields of those names gives them by Campi_..._di().

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace vorn {

class Tabella;
class Archivi_documento;
struct Campo_lavoro;

struct Campi_consegna
{
    int &mmcc, &ssss;
    QString &sigla, &rifeord, &destinatar, &cons_indir, &cons_local;
};
template <class Testata> Campi_consegna Campi_consegna_di(Testata &t)
{
    return {t.mmcc, t.ssss, t.sigla, t.rifeord, t.destinatar, t.cons_indir, t.cons_local};
}
void Leggi_consegna(Tabella &testata, const Campi_consegna &c);
void Scrivi_consegna(Tabella &testata, const Campi_consegna &c);

struct Campi_vettore
{
    int &codvet;
    QString &vettore, &vet_indir, &vet_local, &vet_provi, &vet_cap;
};
template <class Testata> Campi_vettore Campi_vettore_di(Testata &t)
{
    return {t.codvet, t.vettore, t.vet_indir, t.vet_local, t.vet_provi, t.vet_cap};
}
void Leggi_vettore(Tabella &testata, const Campi_vettore &c);
void Scrivi_vettore(Tabella &testata, const Campi_vettore &c);

struct Campi_trasporto
{
    const QString &consegna, &causale, &aspetto, &porto, &note, &orainizio, &oraritiro;
    const QDate &datainizio, &dataritiro;
    int colli;
    double peso;
};
void Scrivi_trasporto(Tabella &testata, const Campi_trasporto &c);
struct Campi_trasporto_letti
{
    QString &consegna, &causale, &aspetto, &porto, &note, &orainizio, &oraritiro;
    QDate &datainizio, &dataritiro;
    int &colli;
    double &peso;
};
void Leggi_trasporto(Tabella &testata, const Campi_trasporto_letti &c);

struct Campi_ordine_pa
{
    int &tipodoc_id;
    QString &ord_id;
    QDate &ord_data;
    QString &ord_cup, &ord_cig, &ord_com;
    QString *notecau; // three
};
template <class Testata> Campi_ordine_pa Campi_ordine_pa_di(Testata &t)
{
    return {t.tipodoc_id, t.ord_id, t.ord_data, t.ord_cup, t.ord_cig, t.ord_com, t.notecau};
}
void Leggi_ordine_pa(Tabella &alt, const Campi_ordine_pa &c);
void Scrivi_ordine_pa(Tabella &alt, const Campi_ordine_pa &c);

// The writers read the fields only: a const header gives them too.
template <class Testata> void Scrivi_consegna(Tabella &testata, const Testata &t)
{
    Scrivi_consegna(testata, Campi_consegna_di(const_cast<Testata &>(t)));
}
template <class Testata> void Scrivi_vettore(Tabella &testata, const Testata &t)
{
    Scrivi_vettore(testata, Campi_vettore_di(const_cast<Testata &>(t)));
}
template <class Testata> void Scrivi_trasporto(Tabella &testata, const Testata &t)
{
    Scrivi_trasporto(testata, Campi_trasporto{t.consegna, t.causale_trasporto, t.aspetto, t.porto, t.note, t.orainizio,
                                              t.oraritiro, t.datainizio, t.dataritiro, t.colli, t.peso});
    Scrivi_vettore(testata, t);
}
template <class Testata> void Leggi_trasporto(Tabella &testata, Testata &t)
{
    Leggi_trasporto(testata,
                    Campi_trasporto_letti{t.consegna, t.causale_trasporto, t.aspetto, t.porto, t.note, t.orainizio,
                                          t.oraritiro, t.datainizio, t.dataritiro, t.colli, t.peso});
    Leggi_vettore(testata, Campi_vettore_di(t));
}
template <class Testata> void Scrivi_ordine_pa(Tabella &alt, const Testata &t)
{
    Scrivi_ordine_pa(alt, Campi_ordine_pa_di(const_cast<Testata &>(t)));
}

// Closes and opens again the document's archives, the lines' buffer
// <buffer>.DBF with the work fields after the lines' own, then what altre
// opens; all opened: aperto. False: shown, every table closed.
bool Apri_archivi_e_buffer_righe(Archivi_documento &a, Tabella &righe, std::initializer_list<Campo_lavoro> campi,
                                 const std::function<bool()> &altre = {});
// The same with the work fields of two lists, comuni's first.
bool Apri_archivi_e_buffer_righe(Archivi_documento &a, Tabella &righe, std::initializer_list<Campo_lavoro> comuni,
                                 std::initializer_list<Campo_lavoro> propri, const std::function<bool()> &altre = {});
// The work fields that open the line buffers of the invoice and of the
// transport document, before each one's own: the article, vehicle and
// customer records, the code kind, the entry, the deposit, the previous
// quantity, group and class, the package measures, the printed
// description, the customer's code and the location.
extern const std::initializer_list<Campo_lavoro> Campi_buffer_righe_cliente;

// Puts the lines (order 1) at the first one at or after the document's key.
void Posiziona_righe_documento(Tabella &righe, const QString &chiave);
// Whether the lines still stand on one of that document's.
bool Riga_del_documento(Tabella &righe, int numero, const QDate &data, int causale);

// The record, the upper-case code and its special code of the current line.
struct Codice_riga_letta
{
    uint32_t punta;
    QString codice, speciale;
};
Codice_riga_letta Leggi_codice_riga(Tabella &righe);

} // namespace vorn
