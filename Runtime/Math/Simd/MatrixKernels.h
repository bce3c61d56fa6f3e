#pragma once

class Matrix4x4f;

// Bulk 4x4 matrix work. Matrix arrays are consecutive 64-byte matrices. A count of 0 touches nothing.

void CopyMatrix4x4Fast(const Matrix4x4f* source, Matrix4x4f* destination);
void TransposeMatrix4x4(const Matrix4x4f* source, Matrix4x4f* destination);
// out = a * b (b applied first); out may be a or b.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// out[i] = a[i] * b[i].
void MultiplyMatrixArrays4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
// out[i] = m * a[i] * b[i]; out may be the a array (bone world matrices replaced by skinning matrices).
void MultiplyMatrixArray4x4(const Matrix4x4f* m, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
