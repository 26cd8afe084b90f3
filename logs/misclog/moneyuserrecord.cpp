/*
 * Sums a money record's storage money and slot money.
 */
#include "logs/misclog/moneyuserrecord.h"

#include <numeric>

std::int64_t MoneyUserRecord::Total() const {
    // Starting from storageMoney keeps the sum in 64 bits: storage 5 and slots 1, 2, 0, 0 give 8.
    return std::accumulate(charMoney.begin(), charMoney.end(), storageMoney);
}
