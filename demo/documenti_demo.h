#pragma once
// What the demo documents share: a deterministic sequence, and the
// customers and articles a sales document can use (customers whose
// e-invoice data pass without a warning and without split payment;
// articles with a price and a taxed VAT code).

#include "demo/inserimento_demo.h"
#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace vorn::demo {

struct Caso_demo
{
    uint64_t s = 20250401;
    int tra(int a, int b)
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return a + int((s >> 33) % uint64_t(b - a + 1));
    }
};

// An article of the list not yet in usati (one line per article, as the
// forms ask), added to it.
template <class Caso> QString Articolo_a_caso(Caso &caso, const std::vector<QString> &articoli, QStringList &usati)
{
    QString codice;
    do
        codice = articoli[size_t(caso.tra(0, int(articoli.size()) - 1))];
    while (usati.contains(codice));
    usati << codice;
    return codice;
}

// Adds quante lines of different articles taken at random, each of qta_min
// to qta_max pieces; dopo runs on each line just added. False with the
// reason in errore.
template <class Riga, class Documento, class Caso>
bool Righe_a_caso(Documento &d, Caso &caso, const std::vector<QString> &articoli, int quante, int qta_min, int qta_max,
                  QString *errore, const std::function<void()> &dopo = {})
{
    QStringList usati;
    for (int i = 0; i < quante; ++i) {
        Riga r;
        r.articolo = Articolo_a_caso(caso, articoli, usati);
        r.qta = caso.tra(qta_min, qta_max);
        if (!d.Aggiungi_riga(r)) {
            *errore = QStringLiteral("articolo %1 non utilizzabile").arg(r.articolo);
            return false;
        }
        if (dopo)
            dopo();
    }
    return true;
}

struct Cliente_demo
{
    int mmcc, ssss;
    QString esenzione; // ESE_IVA
    int agente = 0;    // COD_AGE, with the agent's rate PROV_AGENT
    double provvigione = 0;
};

// The customer cli stands on passes the e-invoice check of the save
// without a warning; cli is left on it.
inline bool Cliente_fattura_valido(Tabella &cli)
{
    Verifica_fattura_elettronica v;
    v.clienti = &cli;
    v.record_cliente = cli.RecNo();
    v.silenzioso = true;
    v.periodo = true; // a missing recipient reference would be a warning at saving
    const bool valido = Controllo_dati_fattura_elettronica(v).isEmpty();
    cli.Go(v.record_cliente);
    return valido;
}

inline std::vector<Cliente_demo> Clienti_documenti_demo(Tabella &cli, size_t massimo)
{
    std::vector<Cliente_demo> clienti;
    cli.SetOrder(1);
    for (cli.GoTop(); !cli.Eof() && clienti.size() < massimo; cli.Skip(1)) {
        if (cli.GetInteger("SPLITPAY") == 1 || cli.GetInteger("MMCC") <= 0 || cli.GetInteger("SSSS") <= 0 ||
            !QStringList{QString(), QStringLiteral("IT")}.contains(cli.GetTrimString("CODISO").toUpper()))
            continue; // split payment and foreign customers are invoices of their own
        if (Cliente_fattura_valido(cli))
            clienti.push_back({cli.GetInteger("MMCC"), cli.GetInteger("SSSS"), cli.GetTrimString("ESE_IVA"),
                               cli.GetInteger("COD_AGE"), cli.GetDouble("PROV_AGENT")});
    }
    return clienti;
}

inline const Cliente_demo *Trova_cliente_demo(const std::vector<Cliente_demo> &clienti, int mmcc, int ssss)
{
    for (const Cliente_demo &c : clienti)
        if (c.mmcc == mmcc && c.ssss == ssss)
            return &c;
    return nullptr;
}

inline std::vector<QString> Articoli_documenti_demo(Tabella &art, Tabella &iva, size_t massimo)
{
    std::vector<QString> articoli;
    art.SetOrder(1);
    iva.SetOrder(1);
    for (art.GoTop(); !art.Eof() && articoli.size() < massimo; art.Skip(1)) {
        const QString codice_iva = art.GetTrimString("ALIQUOTA");
        if (art.GetDouble("PREZZO_1") > 0 && !codice_iva.isEmpty() && iva.Seek(codice_iva) &&
            iva.GetDouble("ALIQUOTA") > 0)
            articoli.push_back(art.GetTrimString("CODICE"));
    }
    return articoli;
}

// The warnings an operator reads and closes while the documents are made:
// a customer's own price that differs from the list, an article running
// low in the deposit.
inline bool Avviso_ammesso(const QString &testo)
{
    return testo.startsWith(QStringLiteral("ATTENZIONE !\n\nDifferenza Prezzo tra Listino ")) ||
           testo.endsWith(QStringLiteral("\nControllare la Giacenza del Deposito.")) ||
           testo.endsWith(QStringLiteral("\nControllare la Giacenza."));
}

// The messages of a run that are not admitted warnings.
inline QStringList Messaggi_non_ammessi(const QStringList &testi)
{
    QStringList altri;
    for (const QString &t : testi)
        if (!Avviso_ammesso(t))
            altri << t;
    return altri;
}

// The end of a run (Chiudi_corsa_demo) where the admitted warnings, and
// those ammesso admits (when given), are no error.
inline bool Fine_corsa_demo(bool ok, const QStringList &testi, QString *error,
                            const std::function<bool(const QString &)> &ammesso = {})
{
    QStringList altri;
    for (const QString &t : Messaggi_non_ammessi(testi))
        if (!ammesso || !ammesso(t))
            altri << t;
    return Chiudi_corsa_demo(ok, altri, error);
}

// Runs anno(folder, year, error) for each year of the company with the
// folders pointed at it; nothing may be asked or shown (a message is an
// error, added to the reason, save the admitted warnings and those ammesso
// admits).
inline bool Riempi_anni_demo(const InstallAreas &areas, const std::filesystem::path &company,
                             const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                             QString *error,
                             const std::function<bool(const std::filesystem::path &, int, QString *)> &anno,
                             const std::function<bool(const QString &)> &ammesso = {})
{
    ui::ScriptedServices servizi;
    bool ok = true;
    try {
        for (size_t i = 0; i < cartelle.size() && i < anni.size() && ok; ++i) {
            Imposta_aree_demo(areas, company, cartelle[i]);
            ok = anno(cartelle[i], anni[i], error);
        }
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        ok = false;
    }
    return Fine_corsa_demo(ok, servizi.prompts.texts(), error, ammesso);
}

} // namespace vorn::demo
