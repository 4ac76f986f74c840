#pragma once
// The header values the invoice and the transport document share.

#include <QDate>
#include <QString>

namespace vorn {

// Each document's header derives from it and adds its own fields.
struct Testata_vendita
{
    int numero = 0; // 0: assigned when saved
    QDate data;
    QString data_digitata; // the date field's text on confirming a new document
    int causale = 0;
    int mmcc = 0, ssss = 0;
    QString sigla, rifeord, destinatar, cons_indir, cons_local, referente;
    QString consegna, causale_trasporto, aspetto, porto, note, orainizio, oraritiro;
    QDate datainizio, dataritiro;
    int colli = 0;
    double peso = 0;
    int codvet = 0;
    QString vettore, vet_indir, vet_local, vet_provi, vet_cap;
    int pagamento = 0;
    int listino = 1;
    double acconto = 0, sconto1 = 0, sconto2 = 0, scontopag = 0;
    int codage = 0;
    double provage = 0;
    int commessa = 0;
    QString eseiva;
    QString dicint_protocollo;
    QDate dicint_data;
    int operatore = 0; // N_REGISTRA
    // The ALT record.
    int tipodoc_id = 0;
    QString ord_id, ord_cup, ord_cig, ord_com;
    QDate ord_data;
    QString notecau[3];
};

} // namespace vorn
